// What a board's POST /api/daily reads from anyone: the request body, the name in it and the
// try. Nothing may crash; a name that passes is one the board can send out (valid UTF-8, 1
// to 16 characters); a try that parses writes back a header that parses to the same.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string_view>

#include "BuildSettings.h"
#include "FuzzCheck.h"
#include "Submission.h"
#include "challenge/ChallengeReplay.h"
#include "challenge/NameCheck.h"

namespace {

std::size_t CodePoints(std::string_view text) {
    std::size_t count = 0;
    for (const char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
}

void CheckName(std::string_view name) {
    if (!blockshot::board::NameProblem(name).empty()) return;
    bool strict = true;
    try {
        (void)nlohmann::json(std::string(name)).dump();
    } catch (const nlohmann::json::exception&) {
        strict = false;
    }
    FUZZ_CHECK(strict, "an accepted name is valid UTF-8");
    FUZZ_CHECK(CodePoints(name) >= 1 && CodePoints(name) <= 16, "an accepted name has 1 to 16 characters");
}

void CheckTry(std::string_view text) {
    blockshot::ChallengeReplay replay;
    std::string error;
    if (!blockshot::ChallengeReplay::Parse(text, BuildSettings::kGameVersion, 100000, replay, error)) {
        FUZZ_CHECK(!error.empty() && error.find('\n') == std::string::npos, "a refusal is one line");
        return;
    }
    const std::string again = replay.HeaderLines() + blockshot::ChallengeReplay::EndLine(replay.frames, replay.score);
    blockshot::ChallengeReplay reread;
    FUZZ_CHECK(blockshot::ChallengeReplay::Parse(again, BuildSettings::kGameVersion, 100000, reread, error),
               "a written header reads back");
    FUZZ_CHECK(reread.frames == replay.frames && reread.score == replay.score &&
                   reread.followMouse == replay.followMouse && reread.desktopControls == replay.desktopControls,
               "a written header reads back the same");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    CheckName(text.substr(0, 64));
    CheckTry(text);
    blockshot::board::Submission submission;
    std::string error;
    if (blockshot::board::Submission::Parse(text, submission, error)) {
        FUZZ_CHECK(blockshot::board::NameProblem(submission.name).empty(), "a parsed request has a good name");
        CheckName(submission.name);
        CheckTry(submission.replay);
    } else {
        FUZZ_CHECK(!error.empty(), "a refused request says why");
    }
    return 0;
}
