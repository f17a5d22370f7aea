#pragma once
#include <functional>

namespace engine {

// SIGINT, SIGTERM and SIGHUP as a polite request to stop: the first one is noted, and the
// frame loop looks at it after each frame and ends, so the game closes exactly as when its
// window is closed (with the closing save). A supervisor often sends two at once (GNU
// timeout signals the process, then its group): a second one is absorbed, so the closing
// save still runs. A third, or any after the closing save has begun and stalled, ends the
// process at once, as an uncaught signal would, after the forced-end cleanup.
//
// The signals are blocked in every thread and taken by one watching thread (sigwait), so no
// handler interrupts a save's system calls.
class StopSignals {
public:
    // Seconds a begun closing save may take before a further signal ends the game at once.
    static constexpr int kStallSeconds = 3;
    // This many signals end the game at once whatever it is doing.
    static constexpr int kSignalsToForce = 3;

    // Blocks the signals and starts the watching thread; call first thing in main, before
    // any other thread exists (threads inherit the blocked set), and before SDL starts (its
    // own handlers are turned off here). `program` names the program in the one line a forced
    // end prints.
    static void Install(const char* program);
    // The signal that asked to stop, or 0.
    static int Requested();
    // "INT", "TERM" or "HUP" for the signals caught here (the C library may have no such table).
    static const char* Name(int signal);
    // The closing save starts now: from here a further signal after kStallSeconds ends the game.
    static void ClosingSaveBegins();
    // What a forced end must still do (remove a scratch folder). It runs on the watching
    // thread while the rest of the program may be anywhere: it must only touch what it owns.
    static void SetForcedEndCleanup(std::function<void()> cleanup);
};

}  // namespace engine
