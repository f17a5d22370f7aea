#pragma once
#include <cstdint>
#include <limits>
#include <string>

namespace blockshot {

// One upgradable attribute. Rows are shared: the save writes the player's level and price into
// them and the screens change them in place, so hold them by reference, never by copy.
struct AttributeData {
    std::string name;
    std::int32_t level = 0;
    float levelCoefficient = 0.0f;
    float expend = 0.0f;             // price of the next level
    float expendCoefficient = 0.0f;  // each upgrade adds expend * expendCoefficient to expend
};

// A level read from a hand-edited save may already be the largest there is; it cannot be
// bought past.
inline bool HasNextLevel(const AttributeData& attribute) {
    return attribute.level < std::numeric_limits<std::int32_t>::max();
}

}  // namespace blockshot
