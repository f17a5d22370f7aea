#pragma once
#include <functional>
#include <vector>

namespace engine {

class Component;

// Delayed calls owned by components (Invoke). Storage is reused, so a steady stream of
// short-lived timers allocates nothing once the vector has grown (callables that capture no
// more than two pointers fit std::function's inline buffer).
class TimerQueue {
public:
    TimerQueue() { m_timers.reserve(64); }

    void Add(Component* owner, double due, std::function<void()> fn);
    // Runs every timer whose due time has come, in the order they were added. Timers added
    // while running wait for the next call. A timer's owner may be destroyed by then: see
    // DropOwner.
    void RunDue(double now);
    // The owner is going away: its pending timers never fire.
    void DropOwner(const Component* owner);
    std::size_t pendingCount() const;

private:
    struct Timer {
        Component* owner;
        double due;
        std::function<void()> fn;
        bool alive;
    };
    std::vector<Timer> m_timers;
    bool m_running = false;
    std::size_t m_deadCount = 0;
};

}  // namespace engine
