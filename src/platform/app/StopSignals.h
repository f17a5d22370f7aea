#pragma once

namespace engine {

// SIGINT, SIGTERM and SIGHUP as a polite request to stop: the handler only notes the signal;
// the frame loop looks at it after each frame and ends, so the game closes exactly as when
// its window is closed (with the closing save). A second signal of the same kind is not
// caught, so a stuck game still dies on a second Ctrl-C.
class StopSignals {
public:
    // Installs the handlers and keeps SDL from installing its own (call before SDL starts).
    static void Install();
    // The signal that asked to stop, or 0.
    static int Requested();
    // "INT", "TERM" or "HUP" for the signals caught here (the C library may have no such table).
    static const char* Name(int signal);
};

}  // namespace engine
