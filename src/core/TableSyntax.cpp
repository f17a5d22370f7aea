#include "core/TableSyntax.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/TableError.h"
#include "core/Utf8.h"

namespace blockshot {

namespace {

bool IsDigits(std::string_view text, bool hex) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [hex](char c) {
        return (c >= '0' && c <= '9') || (hex && ((c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')));
    });
}

// A reference XML itself defines: the five named entities or the number of a character.
bool IsDefinedReference(std::string_view name) {
    for (const char* known : {"amp", "lt", "gt", "quot", "apos"}) {
        if (name == known) return true;
    }
    const bool hex = name.size() > 1 && name[0] == '#' && name[1] == 'x';
    const std::string_view digits = name.substr(std::min<std::size_t>(name.size(), hex ? 2 : 1));
    if (name.empty() || name[0] != '#' || !IsDigits(digits, hex) || digits.size() > 8) return false;
    const unsigned long code = std::stoul(std::string(digits), nullptr, hex ? 16 : 10);
    return code > 0 && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
}

// Why `value` (as written, references not yet replaced) is not well-formed XML; empty if it is.
std::string MalformedValue(std::string_view value, bool isAttribute) {
    if (!IsUtf8(value)) return "not UTF-8 text";
    if (isAttribute && value.find('<') != std::string_view::npos) return "a '<' must be written as &lt;";
    for (std::size_t at = value.find('&'); at != std::string_view::npos; at = value.find('&', at + 1)) {
        const std::size_t end = value.find(';', at);
        if (end != std::string_view::npos && IsDefinedReference(value.substr(at + 1, end - at - 1))) continue;
        if (end == std::string_view::npos || end - at > 16) return "a '&' that starts no entity reference";
        return "undefined entity '" + std::string(value.substr(at, end - at + 1)) + "'";
    }
    return {};
}

// One table's walk: where it is, for messages, and the names seen on the current element.
class Walk {
public:
    explicit Walk(std::string_view file) : m_file(file) {}

    void Check(const pugi::xml_document& raw) {
        pugi::xml_node root;
        for (const pugi::xml_node node : raw.children()) {
            if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) {
                Fail(root ? "text after the root element" : "text before the root element");
            }
            if (node.type() != pugi::node_element) continue;
            if (root) Fail("a second root element <" + std::string(node.name()) + "> after <" + root.name() + ">");
            root = node;
        }
        if (!root) return;  // the reader names the root it expected
        m_place = "root element <" + std::string(root.name()) + ">";
        CheckNode(root);
        int index = 0;
        for (const pugi::xml_node row : root.children()) {
            m_place = "row " + std::to_string(++index);
            CheckSubtree(row);
        }
    }

private:
    // Without recursion: a row may hold any depth of nested elements.
    void CheckSubtree(pugi::xml_node top) {
        pugi::xml_node node = top;
        for (;;) {
            CheckNode(node);
            if (node.first_child()) {
                node = node.first_child();
                continue;
            }
            while (node != top && !node.next_sibling()) node = node.parent();
            if (node == top) return;
            node = node.next_sibling();
        }
    }

    void CheckNode(pugi::xml_node node) {
        if (node.type() == pugi::node_pcdata) {
            const std::string why = MalformedValue(node.value(), false);
            if (!why.empty()) Fail(m_place + ": text: " + why);
            return;
        }
        if (node.type() != pugi::node_element) return;
        m_names.clear();
        for (const pugi::xml_attribute attribute : node.attributes()) {
            m_names.emplace_back(attribute.name());
            const std::string why = MalformedValue(attribute.value(), true);
            if (!why.empty()) Fail(m_place + ": attribute '" + attribute.name() + "': " + why);
        }
        std::sort(m_names.begin(), m_names.end());
        const auto twice = std::adjacent_find(m_names.begin(), m_names.end());
        if (twice != m_names.end()) Fail(m_place + ": attribute '" + std::string(*twice) + "' is given twice");
    }

    [[noreturn]] void Fail(const std::string& message) const { throw TableError(std::string(m_file) + ": " + message); }

    std::string_view m_file;
    std::string m_place;
    std::vector<std::string_view> m_names;
};

}  // namespace

void TableSyntax::Check(std::string_view file, std::string_view text) {
    // Parsed again without replacing references, so they can be checked as written; the
    // structure is the same as the reader's.
    pugi::xml_document raw;
    raw.load_buffer(text.data(), text.size(), kParseOptions & ~pugi::parse_escapes);
    Walk(file).Check(raw);
}

}  // namespace blockshot
