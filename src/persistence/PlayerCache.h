#pragma once
#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <vector>

#include "core/AttributeData.h"
#include "core/SuitData.h"
#include "persistence/PlayerAttribute.h"
#include "persistence/PlayerSuit.h"

namespace blockshot {

// Everything the game remembers between starts. Totals and settings are changed here
// directly; attribute and suit progress live in the table rows while the game runs and are
// copied in just before a save (SaveData) and out just after a load (LoadData).
class PlayerCache {
public:
    float m_fCumulativeScore = 0.0f;  // lifetime score; unlocks score suits
    float m_fGrossScore = 0.0f;       // banked, spendable score
    bool m_bIsChristmas = false;      // has run inside the Christmas window at least once
    std::int32_t m_iChristmas = 0;    // starts inside the window, stops at 2
    bool m_bIsVoice = true;
    bool m_bIsShake = true;
    std::vector<PlayerAttribute> m_listPlayerAttribute;
    std::vector<PlayerSuit> m_listPlayerSuit;

    // Snapshot of the rows, one entry per row in table order (old entries are dropped).
    void SaveData(const std::vector<AttributeData>& attributes, const std::vector<SuitData>& suits);
    // Saved progress into the rows, matched by exact name (first saved entry wins). Rows
    // without an entry, and every row when a list is empty, keep their table values.
    void LoadData(std::vector<AttributeData>& attributes, std::vector<SuitData>& suits) const;
};

class JsonWriter;

// The save file's JSON form: members named exactly as the fields. Reading keeps the default
// of a missing member and ignores unknown ones; a member of the wrong kind is an error.
// Writing fails with JsonWriteError for a name that is not UTF-8.
void WriteJson(JsonWriter& out, const PlayerCache& cache);
void from_json(const nlohmann::json& j, PlayerCache& cache);

}  // namespace blockshot
