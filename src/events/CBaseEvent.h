#pragma once
#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "events/EventSender.h"

namespace blockshot {

using EventArguments = std::unordered_map<std::string, std::any>;

// One event: an integer type or a name, who sent it, and free parameters. Copies share the
// arguments table.
class CBaseEvent {
public:
    // Type and sender; a new empty arguments table.
    CBaseEvent(std::int32_t type, const EventSender* sender);
    // Type, sender and the given table (a new empty one when none is given).
    CBaseEvent(std::int32_t type, const EventSender* sender, std::shared_ptr<EventArguments> arguments);
    // A named event: type 0; a new empty arguments table.
    CBaseEvent(std::string eventName, const EventSender* sender);
    // Type and positional parameters; no arguments table and no sender.
    CBaseEvent(std::int32_t type, std::vector<std::any> senderList);

    // "<type> { <sender or null> } " (with the trailing space).
    std::string ToString() const;
    // The same with m_UIEventType in place of type.
    std::string UIToString() const;
    // Type, sender and the same arguments table; no name, UI type or positional parameters.
    CBaseEvent Clone() const;

    std::shared_ptr<EventArguments> arguments;  // may be absent
    std::int32_t type = 0;
    const EventSender* sender = nullptr;
    std::string eventName;  // empty: none
    std::int32_t m_UIEventType = 0;
    std::vector<std::any> args;

private:
    std::string Describe(std::int32_t number) const;
};

}  // namespace blockshot
