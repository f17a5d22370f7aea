#include "events/CBaseEvent.h"

#include <utility>

namespace blockshot {

CBaseEvent::CBaseEvent(std::int32_t type, const EventSender* sender)
    : arguments(std::make_shared<EventArguments>()), type(type), sender(sender) {}

CBaseEvent::CBaseEvent(std::int32_t type, const EventSender* sender, std::shared_ptr<EventArguments> arguments)
    : arguments(arguments ? std::move(arguments) : std::make_shared<EventArguments>()), type(type), sender(sender) {}

CBaseEvent::CBaseEvent(std::string eventName, const EventSender* sender)
    : arguments(std::make_shared<EventArguments>()), sender(sender), eventName(std::move(eventName)) {}

CBaseEvent::CBaseEvent(std::int32_t type, std::vector<std::any> senderList) : type(type), args(std::move(senderList)) {}

std::string CBaseEvent::Describe(std::int32_t number) const {
    return std::to_string(number) + " { " + (sender ? sender->ToString() : std::string("null")) + " } ";
}

std::string CBaseEvent::ToString() const { return Describe(type); }

std::string CBaseEvent::UIToString() const { return Describe(m_UIEventType); }

CBaseEvent CBaseEvent::Clone() const { return CBaseEvent(type, sender, arguments); }

}  // namespace blockshot
