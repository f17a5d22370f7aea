#pragma once
#include <string>

namespace blockshot {

// One suit as saved: how far it is unlocked and whether it is worn.
struct PlayerSuit {
    std::string name;
    float progress = 0.0f;
    bool deblocking = false;
    bool dressing = false;
};

}  // namespace blockshot
