#include "core/TableLoader.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/TableError.h"
#include "core/TableRow.h"

namespace blockshot {

namespace {

// The reader's default settings, plus processing instructions as nodes of their own (so the
// row walk sees and refuses them) and text outside the root kept (so it can be refused).
constexpr unsigned kParseOptions = pugi::parse_default | pugi::parse_comments | pugi::parse_pi | pugi::parse_fragment;

const char* NodeKind(pugi::xml_node node) {
    switch (node.type()) {
        case pugi::node_comment: return "comment";
        case pugi::node_pi: return "processing instruction";
        case pugi::node_pcdata:
        case pugi::node_cdata: return "text";
        default: return "non-element node";
    }
}

// Visits every row under the named root. Anything but an element (a comment, text, a
// processing instruction) under the root is an error: the tables are ours and must be clean.
template <class Fn>
void ForEachRow(const pugi::xml_document& doc, std::string_view file, const char* rootName, Fn&& fn) {
    const pugi::xml_node root = doc.child(rootName);
    if (!root) throw TableError(std::string(file) + ": no root element <" + rootName + ">");
    int index = 0;
    for (const pugi::xml_node node : root.children()) {
        ++index;
        if (node.type() != pugi::node_element) {
            throw TableError(std::string(file) + ": row " + std::to_string(index) +
                             ": only row elements may stand under <" + rootName + "> (found a " + NodeKind(node) + ")");
        }
        fn(TableRow(file, index, node));
    }
}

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

// Well-formed UTF-8 (RFC 3629): no overlong forms, no surrogates, nothing past U+10FFFF. A
// name that is not would pass the table and then break the save file, whose JSON must be UTF-8.
bool IsUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int extra = 0;
        unsigned long code = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        }
        if (lead >= 0xC2 && lead <= 0xDF) {
            extra = 1;
            code = lead & 0x1Fu;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            extra = 2;
            code = lead & 0x0Fu;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            extra = 3;
            code = lead & 0x07u;
        } else {
            return false;
        }
        if (text.size() - i <= static_cast<std::size_t>(extra)) return false;  // cut short
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0u) != 0x80u) return false;
            code = (code << 6) | (next & 0x3Fu);
        }
        const unsigned long smallest[] = {0, 0x80, 0x800, 0x10000};
        if (code < smallest[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        i += static_cast<std::size_t>(extra) + 1;
    }
    return true;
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

class StrictChecker {
public:
    explicit StrictChecker(std::string_view file) : m_file(file) {}

    // pugixml reads leniently where XML is strict; what it lets through is refused here: text
    // or a second element beside the root, an attribute given twice, an undefined entity.
    // `raw` is the document parsed without replacing references, so they can be checked.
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

pugi::xml_document TableLoader::Parse(std::string_view file, std::string_view text) {
    pugi::xml_document doc;
    const pugi::xml_parse_result result = doc.load_buffer(text.data(), text.size(), kParseOptions);
    if (!result) {
        throw TableError(std::string(file) + ": not well-formed XML at byte " + std::to_string(result.offset) +
                         ": " + result.description());
    }
    pugi::xml_document raw;
    raw.load_buffer(text.data(), text.size(), kParseOptions & ~pugi::parse_escapes);
    StrictChecker(file).Check(raw);
    return doc;
}

void TableLoader::ReadEnemies(const pugi::xml_document& doc, std::string_view file, std::vector<EnemyState>& out) {
    ForEachRow(doc, file, "Enemy", [&](const TableRow& row) {
        EnemyState state;
        state.id = row.Int("id");
        state.col = row.PositiveInt("col");
        state.width = row.PositiveFloat("width");
        state.height = row.PositiveFloat("height");
        state.count = row.List("count");
        out.push_back(std::move(state));
    });
    if (out.size() < EnemyRows::kNeeded) {
        const auto n = [](std::size_t position) { return std::to_string(position + 1); };
        throw TableError(std::string(file) + ": only " + std::to_string(out.size()) + " rows; the play field uses rows " +
                         n(EnemyRows::kOpening) + ", " + n(EnemyRows::kCommon) + " and " + n(EnemyRows::kRareFirst) + " to " +
                         n(EnemyRows::kRareLast) + ", so it needs at least " + std::to_string(EnemyRows::kNeeded));
    }
}

void TableLoader::ReadAttributes(const pugi::xml_document& doc, std::string_view file,
                                 std::vector<AttributeData>& out) {
    ForEachRow(doc, file, "Attribute", [&](const TableRow& row) {
        AttributeData data;
        data.name = row.Text("name");
        data.level = row.Int("level");
        data.levelCoefficient = row.Float("levelCoefficient");
        data.expend = row.Float("expend");
        data.expendCoefficient = row.Float("expendCoefficient");
        out.push_back(std::move(data));
    });
}

void TableLoader::ReadSuits(const pugi::xml_document& doc, std::string_view file, std::vector<SuitData>& out) {
    ForEachRow(doc, file, "Suit", [&](const TableRow& row) {
        SuitData suit;
        suit.name = row.Text("name");
        suit.type = row.Enum<SuitType>("type", {{"equip", SuitType::equip}, {"weapon", SuitType::weapon}});
        suit.width = row.Float("width");
        suit.height = row.Float("height");
        suit.unlockType = row.Enum<UnlockType>("unlockType", {{"score", UnlockType::score},
                                                             {"advertising", UnlockType::advertising},
                                                             {"christmas", UnlockType::christmas}});
        suit.progress = row.Float("progress");
        suit.data = row.Float("data");
        suit.deblocking = row.Bool("deblocking");
        suit.dressing = row.Bool("dressing");
        out.push_back(std::move(suit));
    });
}

}  // namespace blockshot
