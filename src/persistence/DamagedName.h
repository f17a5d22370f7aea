#pragma once
#include <filesystem>
#include <string>
#include <system_error>

namespace blockshot {

// The first free name to keep a damaged `file` under, beside it: "<file>.damaged", then
// "<file>.damaged.2", ".3" and on, so a file found damaged later never covers an earlier one.
inline std::string FreeDamagedName(const std::string& file) {
    const std::string first = file + ".damaged";
    std::string aside = first;
    std::error_code ec;
    for (int n = 2; std::filesystem::exists(aside, ec); ++n) aside = first + "." + std::to_string(n);
    return aside;
}

}  // namespace blockshot
