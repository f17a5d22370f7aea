#pragma once
#include <pugixml.hpp>

#include <string_view>
#include <vector>

#include "core/AttributeData.h"
#include "core/EnemyState.h"
#include "core/SuitData.h"

namespace blockshot {

// Reads the three configuration tables. Every rule is strict: only row elements under the
// root, every attribute present, every value parsable. The first broken row throws TableError
// naming `file`, the row and the attribute.
class TableLoader {
public:
    // Parses a table's text the way the game always has: comments become nodes of their own
    // (and are then rejected by the readers), whitespace-only text does not.
    static pugi::xml_document Parse(std::string_view file, std::string_view text);

    // Each appends one record per row under the root element ("Enemy", "Attribute", "Suit").
    static void ReadEnemies(const pugi::xml_document& doc, std::string_view file, std::vector<EnemyState>& out);
    static void ReadAttributes(const pugi::xml_document& doc, std::string_view file, std::vector<AttributeData>& out);
    static void ReadSuits(const pugi::xml_document& doc, std::string_view file, std::vector<SuitData>& out);
};

}  // namespace blockshot
