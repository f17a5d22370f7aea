#pragma once
#include <string>

#include "core/SuitType.h"
#include "core/UnlockType.h"

namespace blockshot {

// One suit. Rows are shared and changed in place (unlocking, dressing), like AttributeData.
struct SuitData {
    std::string name;  // also the name of its sprite and of its pickup
    SuitType type = SuitType::equip;
    float width = 0.0f;
    float height = 0.0f;
    UnlockType unlockType = UnlockType::score;
    float progress = 0.0f;  // lifetime score or videos watched so far
    float data = 0.0f;      // the target progress is compared with
    bool deblocking = false;  // unlocked
    bool dressing = false;    // worn
};

}  // namespace blockshot
