#pragma once
#include <pugixml.hpp>

#include <string_view>

namespace blockshot {

// pugixml reads leniently where XML is strict. The tables are ours and must be well-formed, so
// what it lets through is refused here with a TableError naming the file and the row: text or
// a second element beside the root, an attribute given twice in one element, a reference to
// an entity XML does not define, a bare '&' or a '<' inside a value.
class TableSyntax {
public:
    // The reader's default settings, plus processing instructions as nodes of their own (so
    // the row walk sees and refuses them) and text outside the root kept (so it can be refused).
    static constexpr unsigned kParseOptions = pugi::parse_default | pugi::parse_comments | pugi::parse_pi | pugi::parse_fragment;

    // `text` must already have parsed with kParseOptions.
    static void Check(std::string_view file, std::string_view text);
};

}  // namespace blockshot
