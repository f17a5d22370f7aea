#pragma once
#include "events/EventManager.h"

namespace blockshot {

// The game's three named buses, each with its own table (and none of them GetInstance()).
// Only Game_EventManager is used: it carries the rewarded-video outcomes.
struct EventManagerTable {
    static EventManager Game_EventManager;
    static EventManager UI_EventManager;
    static EventManager NET_EventManager;
};

}  // namespace blockshot
