/*
 * Runs the game binary for tests and picks numbers out of its output. The blocking way reads a
 * shell pipe until it closes; the background way forks and execs without a shell, so the pid held
 * is the game's own and signals reach it directly. Wait and the destructor share that pid, and
 * either may reap the child.
 */
#include "GameProcess.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <sstream>
#include <thread>

namespace blockshot::test {

GameRun RunGame(const std::string& args, const std::string& prefix) {
    const std::string command = prefix + " " + std::string(BLOCKSHOT_BIN_DIR) + "/blockshot " + args + " 2>&1";
    GameRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe)) run.output += buffer.data();
    const int raw = pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return run;
}

std::vector<double> NumbersAfter(const std::string& output, const std::string& key) {
    const std::size_t at = output.find(key);
    std::vector<double> numbers;
    if (at == std::string::npos) return numbers;
    const std::size_t from = at + key.size();
    // With no "(" or newline left, the count stays huge and substr clamps it to the text's end.
    // "75, 165 (best 165)" splits into "75" and " 165 "; stod skips the leading space.
    std::istringstream list(output.substr(from, output.find_first_of("(\n", from) - from));
    for (std::string item; std::getline(list, item, ',');) numbers.push_back(std::stod(item));
    return numbers;
}

GameProcess::GameProcess(const std::vector<std::string>& args, const std::string& outputFile) {
    const std::string binary = std::string(BLOCKSHOT_BIN_DIR) + "/blockshot";
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(binary.c_str()));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    // execv finds the end of the arguments by this null.
    argv.push_back(nullptr);
    m_pid = ::fork();
    if (m_pid == 0) {
        const int out = ::open(outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out >= 0) {
            ::dup2(out, 1);
            ::dup2(out, 2);
        }
        ::execv(binary.c_str(), argv.data());
        ::_exit(127);
    }
}

GameProcess::~GameProcess() {
    int status = 0;
    // WNOHANG returns 0 only while the child still runs; an exited one is reaped here, with no
    // kill.
    if (m_pid > 0 && ::waitpid(m_pid, &status, WNOHANG) == 0) {
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, &status, 0);
    }
}

bool GameProcess::Wait(double seconds, int& status) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
        const pid_t done = ::waitpid(m_pid, &status, WNOHANG);
        if (done == m_pid) {
            // Once reaped, the pid may be reused, so the destructor must not kill it.
            m_pid = -1;
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

}  // namespace blockshot::test
