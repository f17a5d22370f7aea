#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace blockshot {

// A board's base URL taken apart: "https://board.example:8443/blockshot" is the origin
// "https://board.example:8443" and the base path "/blockshot/". Only plain http and https
// addresses count: no user or password (it would travel and sit in settings.json in the
// clear), no query, no fragment.
struct BoardAddress {
    std::string origin;
    std::string basePath = "/";

    // None, with `error` naming what is wrong, for anything else.
    static std::optional<BoardAddress> Parse(std::string_view url, std::string& error);
    // The absolute path of `path`, which is relative to the base ("api/daily").
    std::string PathOf(std::string_view path) const;
};

}  // namespace blockshot
