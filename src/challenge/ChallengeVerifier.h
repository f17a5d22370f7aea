#pragma once
#include <filesystem>
#include <string>

#include "challenge/ChallengeReplay.h"

namespace blockshot {

// What playing a try again showed.
struct ChallengeVerdict {
    bool accepted = false;
    std::string reason;       // why not, in one line
    double score = 0.0;       // the score the run reached when it ended (or the last frame)
    long long endFrame = 0;   // the frame it ended on, 0 if it never did
};

// Plays a try again from the day's start, headless, with the game in `assetsDir`, and
// accepts it only if the run ends on the very frame the try says with the very score it
// says. Nothing in the try reaches the game but its input, fed frame by frame.
class ChallengeVerifier {
public:
    static ChallengeVerdict Play(const ChallengeReplay& replay, const std::filesystem::path& assetsDir);
};

}  // namespace blockshot
