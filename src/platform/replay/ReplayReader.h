#pragma once
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/replay/Replay.h"

namespace engine {

// Reads back what ReplayWriter wrote.
//
// A file that is no replay, comes from another format or game version, or has a header that
// cannot be used is refused: false, with one line naming the file in `error`. Damage after the
// header is not a refusal: the events before it are kept, `frames` becomes the frame the
// damage is in and `damage` names the line and what is wrong, so a player can watch up to the
// break. A recording without its end mark (the game was killed) counts as damaged at its last
// frame.
class ReplayReader {
public:
    static constexpr std::uintmax_t kMaxFileBytes = 512u << 20;
    static constexpr long long kMaxFrames = 1'000'000'000'000LL;

    static bool Read(const std::filesystem::path& file, std::string_view gameVersion, Replay& out, std::string& error);
    // The same over text in memory; `name` stands for the file in messages.
    static bool Parse(std::string_view text, const std::string& name, std::string_view gameVersion, Replay& out,
                      std::string& error);
};

}  // namespace engine
