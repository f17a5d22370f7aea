#pragma once
#include <functional>

namespace engine {

class AnimationSystem;
class EventSystem;
class LayoutSystem;
class Physics2D;
class Renderer;
class Scene;

// The systems a frame drives; any may be absent (a narrow test, a headless run without
// drawing). Owned by the app, which outlives the loop.
struct FrameSystems {
    EventSystem* events = nullptr;
    Physics2D* physics = nullptr;
    AnimationSystem* animation = nullptr;
    LayoutSystem* layout = nullptr;
    Renderer* renderer = nullptr;
};

// The frame's stages as plain calls, so tests can watch the order or stand in for a system.
struct FrameStages {
    std::function<void(Scene&)> input;       // routes queued pointer input
    std::function<void(float)> fixedStep;    // one physics step of the given length
    std::function<void(float)> animate;      // animators and tweens, by the frame time
    std::function<void(Scene&)> layout;      // layout groups
    std::function<void(Scene&)> render;
};

// One frame, in the engine's fixed order:
//   clock → input → physics fixed steps → Starts → Updates → timers → animation → layout →
//   render → deferred destroys.
// Physics runs in steps of Clock::kFixedDeltaTime taken from an accumulator of frame time, so
// its rate does not depend on the frame rate; a long frame takes at most
// kMaxFixedStepsPerFrame steps and drops the rest rather than spiralling.
// While the scene's clock is paused a frame is only input → layout → render → destroys: the
// clock, the physics accumulator, Starts, Updates, timers and animation all wait.
class FrameLoop {
public:
    static constexpr int kMaxFixedStepsPerFrame = 5;

    FrameLoop(Scene& scene, const FrameSystems& systems);
    FrameLoop(Scene& scene, FrameStages stages);
    FrameLoop(const FrameLoop&) = delete;
    FrameLoop& operator=(const FrameLoop&) = delete;

    // Runs one frame of `dt` seconds (before time scale).
    void Step(float dt);

    int fixedStepsLastFrame() const { return m_fixedStepsLastFrame; }

    // The stages bound to a set of systems (absent systems give empty stages).
    static FrameStages StagesFor(const FrameSystems& systems);

private:
    void StepPaused(Scene& scene);

    Scene* m_scene;
    FrameStages m_stages;
    double m_accumulator = 0.0;
    int m_fixedStepsLastFrame = 0;
};

}  // namespace engine
