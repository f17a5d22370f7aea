#pragma once
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace engine {

// What a guard had to do for the window SDL was showing, in rising order.
enum class MapWait {
    Shown,         // shown in time, or nothing was waited for
    AskedAgain,    // not shown in time; asked again, it was
    GoneOnUnseen,  // never shown: SDL was told it was, and the game went on
};

// SDL 2.26 on X11 waits without a limit for the server to say that a window it shows is
// mapped. A window manager that has taken the map request and does not act on it (one still
// starting, or a stalled one) hangs the game inside SDL_CreateWindow, deaf to a stop signal.
//
// While a guard lives, a thread of its own keeps time. Each time `patience` runs out it looks
// for this process's unmapped top-level windows. One seen for the first time is asked again to
// be mapped: a manager that lost the first request during its own startup gets a new one. One
// still unmapped a patience later gets the very event SDL waits for, so the game goes on and
// the window appears whenever the manager maps it (only where a manager announces itself on
// the root window, as SDL asks: without one SDL would give the unmapped window the focus,
// which the server refuses). Only on X11; elsewhere (or built without xcb) a guard does
// nothing.
//
// The thread talks to the X server on a connection of its own, opened only once the patience
// has run out, so a launch whose window manager is quick pays for a thread and nothing more.
class WindowMapGuard {
public:
    explicit WindowMapGuard(std::chrono::milliseconds patience);
    WindowMapGuard(const WindowMapGuard&) = delete;
    WindowMapGuard& operator=(const WindowMapGuard&) = delete;
    ~WindowMapGuard();  // calls Finish

    // Ends the watch, once SDL's call has returned: what the guard had to do.
    MapWait Finish();

private:
    void Watch();
    // Waits out the patience; false when the guard was finished meanwhile.
    bool Outwaited();

    std::chrono::milliseconds m_patience;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_finished = false;
    MapWait m_outcome = MapWait::Shown;
    std::thread m_thread;
};

}  // namespace engine
