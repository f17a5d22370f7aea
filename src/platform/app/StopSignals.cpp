#include "platform/app/StopSignals.h"

#include <SDL.h>

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstring>
#include <mutex>
#include <thread>

namespace engine {

namespace {

std::atomic<int> g_requested{0};
// Milliseconds of the steady clock when the closing save began; 0 until then.
std::atomic<long long> g_closingSaveSince{0};
char g_program[64] = "";
std::mutex g_cleanupMutex;
std::function<void()> g_cleanup;

long long NowMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch()).count() + 1;
}

#ifndef __EMSCRIPTEN__
// The browser has no signals: the page's lifecycle ends the game there.
sigset_t StopSet() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGHUP);
    return set;
}

[[noreturn]] void EndAtOnce(int signal) {
    {
        // The main thread may be stuck anywhere, even in a cleanup of its own: never wait for it.
        std::unique_lock<std::mutex> lock(g_cleanupMutex, std::try_to_lock);
        if (lock.owns_lock() && g_cleanup) g_cleanup();
    }
    char line[160] = "";
    std::strcat(line, g_program);
    std::strcat(line, ": stopped at once by SIG");
    std::strcat(line, StopSignals::Name(signal));
    std::strcat(line, ", without the closing save\n");
    (void)!::write(STDERR_FILENO, line, std::strlen(line));
    // Die of the signal itself, as an unhandled one would, so the parent sees what happened.
    std::signal(signal, SIG_DFL);
    const sigset_t set = StopSet();
    pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
    ::raise(signal);
    ::_exit(128 + signal);
}

void Watch() {
    const sigset_t set = StopSet();
    int received = 0;
    for (;;) {
        int signal = 0;
        if (sigwait(&set, &signal) != 0) continue;
        ++received;
        if (received == 1) {
            g_requested = signal;
            continue;
        }
        const long long since = g_closingSaveSince.load();
        const bool stalled = since != 0 && NowMilliseconds() - since >= StopSignals::kStallSeconds * 1000LL;
        if (received >= StopSignals::kSignalsToForce || stalled) EndAtOnce(signal);
        // Otherwise absorbed: the orderly stop under way still ends with the closing save.
    }
}
#endif

}  // namespace

void StopSignals::Install(const char* program) {
    // SDL would turn SIGINT and SIGTERM into a quit event that only a window's loop reads.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    std::strncpy(g_program, program, sizeof g_program - 1);
#ifndef __EMSCRIPTEN__
    const sigset_t set = StopSet();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
    std::thread(Watch).detach();
#endif
}

int StopSignals::Requested() { return g_requested; }

void StopSignals::ClosingSaveBegins() {
    long long none = 0;
    g_closingSaveSince.compare_exchange_strong(none, NowMilliseconds());
}

void StopSignals::SetForcedEndCleanup(std::function<void()> cleanup) {
    std::lock_guard<std::mutex> lock(g_cleanupMutex);
    g_cleanup = std::move(cleanup);
}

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
