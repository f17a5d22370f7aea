#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

#include "events/CBaseEvent.h"
#include "events/CEventListenerDelegate.h"
#include "events/EventDispatchError.h"

namespace blockshot {

// One event bus: per key a chain of listeners, called in the order they were added. Integer
// types and names share one table (90020 and "90020" are different keys).
//
// Chains are immutable values: adding or removing during a dispatch builds a new chain for the
// table while the running dispatch goes on with the old one, so changes count from the next
// dispatch. Single thread only.
class EventManager {
public:
    using Key = std::variant<std::int32_t, std::string>;
    using Chain = std::vector<CEventListenerDelegate>;

    EventManager() = default;
    EventManager(const EventManager&) = delete;
    EventManager& operator=(const EventManager&) = delete;

    static EventManager& GetInstance();

    void AddEventListener(std::int32_t eventType, CEventListenerDelegate listener);
    void RemoveEventListener(std::int32_t eventType, const CEventListenerDelegate& listener);
    // Names must not be empty (an empty name is no key); removing by an empty name does nothing.
    void AddEventListener(const std::string& eventName, CEventListenerDelegate listener);
    void RemoveEventListener(const std::string& eventName, const CEventListenerDelegate& listener);
    void AddUIEventListener(std::int32_t eventType, CEventListenerDelegate listener);
    void RemoveUIEventListener(std::int32_t eventType, const CEventListenerDelegate& listener);

    // Call the chain under evt.type / evt.eventName / evt.type. A failing listener stops the
    // chain; EventDispatchError "Error dispatching event <n>: <message> <where>" is thrown
    // with the listener's error nested (n is m_UIEventType for the UI form).
    void DispatchEvent(const CBaseEvent& evt) const;
    void DispatchStringEvent(const CBaseEvent& evt) const;
    void DispatchUIEvent(const CBaseEvent& evt) const;

    void RemoveAll();

private:
    void Add(Key key, CEventListenerDelegate listener);
    void Remove(Key key, const CEventListenerDelegate& listener);
    void Dispatch(const Key& key, const CBaseEvent& evt, std::int32_t number) const;

    // A key may map to no chain (nullptr) once its last listener has gone.
    std::unordered_map<Key, std::shared_ptr<const Chain>> m_htListeners;
};

}  // namespace blockshot
