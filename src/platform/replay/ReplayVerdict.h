#pragma once
#include <string>

#include "platform/replay/Replay.h"

namespace engine {

// Whether a replay ended as its recording did: the same number of frames, the same runs
// banked (every score and length, bit for bit) and the same final save. One function for
// every caller: the game after --replay, and a server that plays submitted runs again and
// accepts only those that end as recorded.
class ReplayVerdict {
public:
    // Empty when they agree; else one line saying the first difference, replay first
    // ("the replay banked run scores 31, the recording 7").
    static std::string Difference(const ReplayOutcome& recorded, const ReplayOutcome& replayed);
    // "75, 165, 80" (nine significant digits), or "none".
    static std::string ListText(const std::vector<float>& values);
};

}  // namespace engine
