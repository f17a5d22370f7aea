#include "platform/scene/TimerQueue.h"

#include <algorithm>

namespace engine {

void TimerQueue::Add(Component* owner, double due, std::function<void()> fn) {
    m_timers.push_back(Timer{owner, due, std::move(fn), true});
}

void TimerQueue::RunDue(double now) {
    // Small tolerance so "0.3 s later" on a 1/60 s clock lands on the frame it should.
    constexpr double kEpsilon = 1e-6;
    m_running = true;
    const std::size_t count = m_timers.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Index access each time: a callback may add timers and reallocate the vector.
        if (!m_timers[i].alive || m_timers[i].due > now + kEpsilon) continue;
        std::function<void()> fn = std::move(m_timers[i].fn);
        m_timers[i].alive = false;
        ++m_deadCount;
        fn();
    }
    m_running = false;
    if (m_deadCount > 0) {
        std::erase_if(m_timers, [](const Timer& t) { return !t.alive; });
        m_deadCount = 0;
    }
}

void TimerQueue::DropOwner(const Component* owner) {
    for (Timer& t : m_timers) {
        if (t.alive && t.owner == owner) {
            t.alive = false;
            t.fn = nullptr;
            ++m_deadCount;
        }
    }
    if (!m_running && m_deadCount > 0) {
        std::erase_if(m_timers, [](const Timer& t) { return !t.alive; });
        m_deadCount = 0;
    }
}

std::size_t TimerQueue::pendingCount() const {
    return static_cast<std::size_t>(std::count_if(m_timers.begin(), m_timers.end(), [](const Timer& t) { return t.alive; }));
}

}  // namespace engine
