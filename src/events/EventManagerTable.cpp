#include "events/EventManagerTable.h"

namespace blockshot {

EventManager EventManagerTable::Game_EventManager;
EventManager EventManagerTable::UI_EventManager;
EventManager EventManagerTable::NET_EventManager;

}  // namespace blockshot
