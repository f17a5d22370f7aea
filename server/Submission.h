#pragma once
#include <string>
#include <string_view>

namespace blockshot::board {

// What a player sends to POST /api/daily: a JSON object {"name": "...", "replay": "..."}
// (the replay's text). Both members are needed and nothing else is read.
struct Submission {
    static constexpr std::size_t kMaxBodyBytes = 4u << 20;

    std::string name;
    std::string replay;

    // False with one line in `error` for a body that is not such an object or whose name is
    // not a board name.
    static bool Parse(std::string_view body, Submission& out, std::string& error);
};

}  // namespace blockshot::board
