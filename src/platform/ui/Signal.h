#pragma once
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

// A list of callbacks fired together (button clicks, toggle and dropdown value changes).
//
// Listeners may add or remove listeners, themselves included, while the event fires: removed
// ones are only marked and swept once the outermost Invoke returns, and added ones wait in a
// side list, so the callable that is running is never moved or destroyed under its feet.
// Listeners added during an Invoke are first called by the next Invoke.
template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    // The id is the handle for RemoveListener; ids are never reused by one event.
    int AddListener(Listener fn) {
        const int id = m_nextId++;
        (m_depth > 0 ? m_added : m_entries).push_back(Entry{id, std::move(fn), true});
        return id;
    }

    void RemoveListener(int id) {
        for (auto* list : {&m_entries, &m_added}) {
            for (Entry& e : *list) {
                if (e.id == id && e.alive) {
                    e.alive = false;
                    ++m_deadCount;
                }
            }
        }
        Sweep();
    }

    void RemoveAllListeners() {
        for (auto* list : {&m_entries, &m_added}) {
            for (Entry& e : *list) {
                if (e.alive) ++m_deadCount;
                e.alive = false;
            }
        }
        Sweep();
    }

    void Invoke(Args... args) {
        struct DepthGuard {
            Event& event;
            explicit DepthGuard(Event& e) : event(e) { ++event.m_depth; }
            ~DepthGuard() {
                --event.m_depth;
                event.Sweep();
            }
        } guard(*this);
        const std::size_t count = m_entries.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (m_entries[i].alive) m_entries[i].fn(args...);
        }
    }

    std::size_t listenerCount() const {
        std::size_t n = 0;
        for (const auto* list : {&m_entries, &m_added}) {
            for (const Entry& e : *list) n += e.alive ? 1 : 0;
        }
        return n;
    }

private:
    struct Entry {
        int id;
        Listener fn;
        bool alive;
    };

    // Only outside every Invoke: that is when no listener is running.
    void Sweep() {
        if (m_depth > 0) return;
        if (m_deadCount > 0) {
            std::erase_if(m_entries, [](const Entry& e) { return !e.alive; });
            std::erase_if(m_added, [](const Entry& e) { return !e.alive; });
            m_deadCount = 0;
        }
        if (!m_added.empty()) {
            for (Entry& e : m_added) m_entries.push_back(std::move(e));
            m_added.clear();
        }
    }

    std::vector<Entry> m_entries;
    std::vector<Entry> m_added;
    int m_nextId = 1;
    int m_depth = 0;
    std::size_t m_deadCount = 0;
};

}  // namespace engine
