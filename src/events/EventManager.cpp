#include "events/EventManager.h"

#include <exception>
#include <stdexcept>
#include <utility>

namespace blockshot {

EventManager& EventManager::GetInstance() {
    static EventManager m_Instance;
    return m_Instance;
}

void EventManager::AddEventListener(std::int32_t eventType, CEventListenerDelegate listener) {
    Add(eventType, std::move(listener));
}

void EventManager::RemoveEventListener(std::int32_t eventType, const CEventListenerDelegate& listener) {
    Remove(eventType, listener);
}

void EventManager::AddEventListener(const std::string& eventName, CEventListenerDelegate listener) {
    if (eventName.empty()) throw std::invalid_argument("AddEventListener: an event name may not be empty");
    Add(eventName, std::move(listener));
}

void EventManager::RemoveEventListener(const std::string& eventName, const CEventListenerDelegate& listener) {
    if (!eventName.empty()) Remove(eventName, listener);
}

void EventManager::AddUIEventListener(std::int32_t eventType, CEventListenerDelegate listener) {
    Add(eventType, std::move(listener));
}

void EventManager::RemoveUIEventListener(std::int32_t eventType, const CEventListenerDelegate& listener) {
    Remove(eventType, listener);
}

void EventManager::DispatchEvent(const CBaseEvent& evt) const { Dispatch(evt.type, evt, evt.type); }

void EventManager::DispatchStringEvent(const CBaseEvent& evt) const {
    if (!evt.eventName.empty()) Dispatch(evt.eventName, evt, evt.type);
}

void EventManager::DispatchUIEvent(const CBaseEvent& evt) const { Dispatch(evt.type, evt, evt.m_UIEventType); }

void EventManager::RemoveAll() { m_htListeners.clear(); }

void EventManager::Add(Key key, CEventListenerDelegate listener) {
    std::shared_ptr<const Chain>& entry = m_htListeners[std::move(key)];
    auto chain = entry ? std::make_shared<Chain>(*entry) : std::make_shared<Chain>();
    chain->push_back(std::move(listener));
    entry = std::move(chain);
}

void EventManager::Remove(Key key, const CEventListenerDelegate& listener) {
    std::shared_ptr<const Chain>& entry = m_htListeners[std::move(key)];
    if (!entry) return;
    for (auto it = entry->rbegin(); it != entry->rend(); ++it) {
        if (!(*it == listener)) continue;
        auto chain = std::make_shared<Chain>(*entry);
        chain->erase(chain->begin() + (std::distance(it, entry->rend()) - 1));
        entry = chain->empty() ? nullptr : std::shared_ptr<const Chain>(std::move(chain));
        return;
    }
}

void EventManager::Dispatch(const Key& key, const CBaseEvent& evt, std::int32_t number) const {
    const auto found = m_htListeners.find(key);
    if (found == m_htListeners.end() || !found->second) return;
    const std::shared_ptr<const Chain> chain = found->second;  // keeps this chain alive through changes
    for (std::size_t i = 0; i < chain->size(); ++i) {
        // C++ errors carry no stack trace; the listener's place in the chain stands in for it.
        const auto where = [&] { return "(listener " + std::to_string(i + 1) + " of " + std::to_string(chain->size()) + ")"; };
        try {
            (*chain)[i](evt);
        } catch (const std::exception& e) {
            std::throw_with_nested(
                EventDispatchError("Error dispatching event " + std::to_string(number) + ": " + e.what() + " " + where()));
        } catch (...) {
            std::throw_with_nested(EventDispatchError("Error dispatching event " + std::to_string(number) +
                                                      ": unknown error " + where()));
        }
    }
}

}  // namespace blockshot
