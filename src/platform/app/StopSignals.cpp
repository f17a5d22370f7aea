#include "platform/app/StopSignals.h"

#include <SDL.h>

#include <signal.h>

#include <csignal>
#include <initializer_list>

namespace engine {

namespace {

// The one piece of state a signal handler may touch.
volatile std::sig_atomic_t g_requested = 0;

extern "C" void NoteStopSignal(int signal) { g_requested = signal; }

}  // namespace

void StopSignals::Install() {
    // SDL would turn SIGINT and SIGTERM into a quit event that only a window's loop reads.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    struct sigaction action {};
    action.sa_handler = NoteStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;  // the second one stops the process the ordinary way
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) sigaction(signal, &action, nullptr);
}

int StopSignals::Requested() { return g_requested; }

const char* StopSignals::Name(int signal) {
    switch (signal) {
    case SIGINT:
        return "INT";
    case SIGTERM:
        return "TERM";
    case SIGHUP:
        return "HUP";
    default:
        return "?";
    }
}

}  // namespace engine
