#pragma once

namespace engine {

// Runs without a window step the engine in fixed frames of 1/60 s, as fast as the machine
// allows; clock, date and screen size come from the engine's config, so a run is repeatable.
struct HeadlessApp {
    static constexpr float kFrameTime = 1.0f / 60.0f;
};

}  // namespace engine
