#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/device/Device.h"
#include "platform/replay/Replay.h"

namespace blockshot {

// One try at a day's challenge, as a board receives it. It holds only what the run cannot be
// played again without: the day (the seed and the fresh record follow from it), the game
// version, the settings that change what input does, the input itself, and the end the
// player's game saw. Nothing in it is trusted: a server plays it again and compares.
//
//   blockshot daily 1
//   game 0.2.0
//   day 2026-12-25
//   controls desktop          (desktop: the keys, pause and mouse of the desktop; touch: none)
//   follow-mouse off
//   0 dt 0.0166666675         (event lines as in a replay; the frame time is always 1/60 s)
//   45 down 540 960 0
//   end 2710 1234             (frames played when the run ended, and its score)
struct ChallengeReplay {
    static constexpr const char* kMagic = "blockshot daily";
    static constexpr int kFormatVersion = 1;
    // Every challenge frame is this long, on every machine, so a replay carries no times.
    static constexpr float kFrameTime = 1.0f / 60.0f;

    std::string gameVersion;
    engine::Date day;
    bool desktopControls = false;
    bool followMouse = false;
    std::vector<engine::ReplayEvent> events;
    long long frames = 0;
    double score = 0.0;

    // The lines before the events.
    std::string HeaderLines() const;
    static std::string EndLine(long long frames, double score);

    // Reads a whole try. Anything out of shape is refused with one line in `error`: another
    // format or game version, a header line missing or wrong, an event line that is not
    // one, events out of order or past the end, more than `maxFrames`, no end mark, or
    // anything after it.
    static bool Parse(std::string_view text, std::string_view gameVersion, long long maxFrames, ChallengeReplay& out,
                      std::string& error);
};

}  // namespace blockshot
