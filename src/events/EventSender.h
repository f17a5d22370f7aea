#pragma once
#include <string>

namespace blockshot {

// Whatever raises an event and can say who it is (CBaseEvent::ToString prints it).
class EventSender {
public:
    virtual ~EventSender() = default;
    virtual std::string ToString() const = 0;
};

}  // namespace blockshot
