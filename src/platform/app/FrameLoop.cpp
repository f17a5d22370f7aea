#include "platform/app/FrameLoop.h"

#include "platform/scene/Scene.h"

namespace engine {

namespace {
// The accumulator is a double and compared with a little slack, so that three frames of
// 1/60 s add up to the 0.02 s steps they should and float dust does not skip a step.
constexpr double kStepSlack = 1e-9;
}  // namespace

FrameLoop::FrameLoop(Scene& scene, FrameStages stages) : m_scene(&scene), m_stages(std::move(stages)) {}

void FrameLoop::Step(float dt) {
    Scene& scene = *m_scene;
    if (scene.clock().paused()) {
        StepPaused(scene);
        return;
    }
    scene.clock().BeginFrame(dt);

    if (m_stages.input) m_stages.input(scene);

    m_fixedStepsLastFrame = 0;
    const double fixedDt = scene.clock().fixedDeltaTime();
    m_accumulator += scene.clock().deltaTime();
    while (m_accumulator + kStepSlack >= fixedDt) {
        if (m_fixedStepsLastFrame == kMaxFixedStepsPerFrame) {
            // Too far behind (a stall, a debugger): let the time go instead of catching up.
            m_accumulator = 0.0;
            break;
        }
        if (m_stages.fixedStep) m_stages.fixedStep(static_cast<float>(fixedDt));
        m_accumulator -= fixedDt;
        ++m_fixedStepsLastFrame;
    }
    if (m_accumulator < 0.0) m_accumulator = 0.0;

    scene.RunStarts();
    scene.RunUpdates();
    scene.RunTimers();
    if (m_stages.animate) m_stages.animate(scene.clock().deltaTime());
    if (m_stages.layout) m_stages.layout(scene);
    if (m_stages.render) m_stages.render(scene);
    scene.FlushDestroys();
}

void FrameLoop::StepPaused(Scene& scene) {
    m_fixedStepsLastFrame = 0;
    if (m_stages.input) m_stages.input(scene);
    if (m_stages.layout) m_stages.layout(scene);
    if (m_stages.render) m_stages.render(scene);
    scene.FlushDestroys();
}

}  // namespace engine
