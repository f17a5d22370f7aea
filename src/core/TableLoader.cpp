#include "core/TableLoader.h"

#include <string>

#include "core/TableError.h"
#include "core/TableRow.h"
#include "core/TableSyntax.h"

namespace blockshot {

namespace {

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

}  // namespace

pugi::xml_document TableLoader::Parse(std::string_view file, std::string_view text) {
    pugi::xml_document doc;
    const pugi::xml_parse_result result = doc.load_buffer(text.data(), text.size(), TableSyntax::kParseOptions);
    if (!result) {
        throw TableError(std::string(file) + ": not well-formed XML at byte " + std::to_string(result.offset) +
                         ": " + result.description());
    }
    TableSyntax::Check(file, text);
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
