#pragma once
// The game binary run from a test: to its end with its output, or started in the background
// for a test that stops it from outside.
#include <signal.h>
#include <sys/types.h>

#include <string>
#include <vector>

namespace blockshot::test {

struct GameRun {
    int status = -1;     // exit code; -1 when it did not exit normally
    std::string output;  // stdout and stderr together
};

// Runs `blockshot ARGS` through the shell and waits for it; `prefix` goes before the binary
// (an environment, a wrapper such as xvfb-run).
GameRun RunGame(const std::string& args, const std::string& prefix = "");

// The comma-separated numbers after `key` in a game's output, up to the line's end or a "(":
// "run scores: 75, 165" or the autoplay line's "scores 75, 165 (best 165)". Empty without it.
std::vector<double> NumbersAfter(const std::string& output, const std::string& key);

// A game started with its output going to a file; killed (SIGKILL) if still running when
// the object goes.
class GameProcess {
public:
    GameProcess(const std::vector<std::string>& args, const std::string& outputFile);
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;
    ~GameProcess();

    pid_t pid() const { return m_pid; }
    void Signal(int signal) const { ::kill(m_pid, signal); }
    // Waits up to `seconds` for the exit; false on a timeout. `status` is waitpid's.
    bool Wait(double seconds, int& status);

private:
    pid_t m_pid = -1;
};

}  // namespace blockshot::test
