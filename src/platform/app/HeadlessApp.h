#pragma once

namespace engine {

class Engine;

// Runs an engine without a window: fixed frames of 1/60 s, as fast as the machine allows.
// Clock, date and screen size come from the engine's config, so a run is repeatable.
class HeadlessApp {
public:
    static constexpr float kFrameTime = 1.0f / 60.0f;

    explicit HeadlessApp(Engine& engine) : m_engine(&engine) {}

    void RunFrames(long long frames);

private:
    Engine* m_engine;
};

}  // namespace engine
