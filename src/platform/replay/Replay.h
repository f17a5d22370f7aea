#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads/AdDecision.h"
#include "platform/device/Device.h"
#include "platform/scene/Math.h"
#include "platform/ui/InputEvent.h"

namespace engine {

// What a run started from: enough to build the same engine again.
struct ReplayHeader {
    static constexpr int kFormatVersion = 2;

    int formatVersion = kFormatVersion;
    std::string gameVersion;
    std::uint32_t seed = 0;
    Date date;
    Vector2 screen{1080.0f, 1920.0f};
    std::optional<std::string> saveRecord;  // the save file's bytes at start; none: no file
};

// One thing that reached the game before frame `frame` ran (frames count from 0).
struct ReplayEvent {
    enum class Kind { FrameTime, Input, Ad };
    long long frame = 0;
    Kind kind = Kind::Input;
    float frameTime = 0.0f;  // FrameTime: the length of this frame and the next ones
    InputEvent input;        // Input: as the event system handed it on
    AdDecision ad = AdDecision::Load;
};

// A whole recording as read back. A damaged file keeps what came before the damage:
// `frames` is then the frame the damage is in, and `damage` says what is wrong.
struct Replay {
    ReplayHeader header;
    std::vector<ReplayEvent> events;  // in recorded order, frames never decreasing
    long long frames = 0;             // frames to play
    std::string finalSaveHash;        // as the recording ended; empty if unknown
    std::string damage;
};

}  // namespace engine
