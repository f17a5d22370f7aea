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

// A setting of the player's that changes what input does ("follow-mouse" "on"): the replay
// must apply it, or the same input would play differently. The game names its settings.
struct ReplaySetting {
    std::string name;   // lower-case letters, digits and '-'
    std::string value;  // one word
};

// What a run started from: enough to build the same engine again.
struct ReplayHeader {
    static constexpr int kFormatVersion = 3;

    int formatVersion = kFormatVersion;
    std::string gameVersion;
    std::uint32_t seed = 0;
    Date date;
    Vector2 screen{1080.0f, 1920.0f};
    std::vector<ReplaySetting> settings;
    std::optional<std::string> saveRecord;  // the save file's bytes at start; none: no file
};

// One thing that reached the game before frame `frame` ran (frames count from 0), or, for
// Run, a run the game banked during frame `frame` (frame: the number of frames played, for
// one banked as the game closed).
struct ReplayEvent {
    enum class Kind { FrameTime, Input, Ad, Run };
    long long frame = 0;
    Kind kind = Kind::Input;
    float frameTime = 0.0f;  // FrameTime: the length of this frame and the next ones
    InputEvent input;        // Input: as the event system handed it on
    AdDecision ad = AdDecision::Load;
    float runScore = 0.0f;   // Run: what it banked
    float runLength = 0.0f;  // Run: seconds of game time it was in play
};

// How a session ended: what a replay must end with to have played as its recording did.
struct ReplayOutcome {
    long long frames = 0;
    std::vector<float> runScores;
    std::vector<float> runLengths;
    std::string saveHash;
};

// A whole recording in memory (tests and fuzzing; the game streams it instead, see
// ReplayReader). A damaged file keeps what came before the damage: `frames` is then the
// frame the damage is in, and `damage` says what is wrong.
struct Replay {
    ReplayHeader header;
    std::vector<ReplayEvent> events;  // in recorded order, frames never decreasing
    long long frames = 0;             // frames to play
    std::string finalSaveHash;        // as the recording ended; empty if unknown
    std::string damage;
};

}  // namespace engine
