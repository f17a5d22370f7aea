#include "VerifyPool.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

namespace blockshot::board {

namespace {

// AddressSanitizer reserves terabytes of address space for its shadow memory up front: a
// sanitizer build's child could not even start under the limit, so it runs without it.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kLimitAddressSpace = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kLimitAddressSpace = false;
#else
constexpr bool kLimitAddressSpace = true;
#endif
#else
constexpr bool kLimitAddressSpace = true;
#endif

// Writes all of `text` to `fd`; false if the child stopped reading.
bool WriteAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

VerifyResult Parse(const std::string& answer) {
    VerifyResult result;
    long long score = 0;
    long long frames = 0;
    if (std::sscanf(answer.c_str(), "accepted %lld %lld", &score, &frames) == 2) {
        result.kind = VerifyResult::Kind::Accepted;
        result.score = score;
        result.frames = frames;
    } else if (answer.rfind("refused ", 0) == 0) {
        result.kind = VerifyResult::Kind::Refused;
        result.reason = answer.substr(8);
        while (!result.reason.empty() && result.reason.back() == '\n') result.reason.pop_back();
    } else {
        result.reason = "the check stopped without an answer";
    }
    return result;
}

}  // namespace

VerifyPool::VerifyPool(std::filesystem::path program, std::filesystem::path assetsDir, Limits limits)
    : m_program(std::move(program)), m_assetsDir(std::move(assetsDir)), m_limits(limits) {}

VerifyResult VerifyPool::Verify(const std::string& replay) {
    {
        std::unique_lock lock(m_mutex);
        if (!m_free.wait_for(lock, std::chrono::seconds(m_limits.queueWaitSeconds),
                             [&] { return m_running < m_limits.workers; })) {
            VerifyResult busy;
            busy.kind = VerifyResult::Kind::Busy;
            return busy;
        }
        ++m_running;
    }
    VerifyResult result = RunChild(replay);
    {
        std::lock_guard lock(m_mutex);
        --m_running;
    }
    m_free.notify_one();
    return result;
}

VerifyResult VerifyPool::RunChild(const std::string& replay) {
    VerifyResult failed;
    int toChild[2];
    int fromChild[2];
    if (::pipe2(toChild, O_CLOEXEC) != 0) {
        failed.reason = "no pipe for the check";
        return failed;
    }
    if (::pipe2(fromChild, O_CLOEXEC) != 0) {
        ::close(toChild[0]);
        ::close(toChild[1]);
        failed.reason = "no pipe for the check";
        return failed;
    }
    // Everything the child needs is made before the fork: after it, only calls that are safe
    // in a child of a threaded process.
    const std::string program = m_program.string();
    const std::string assets = m_assetsDir.string();
    std::vector<char*> argv = {const_cast<char*>(program.c_str()), const_cast<char*>("--verify"),
                               const_cast<char*>("--assets"), const_cast<char*>(assets.c_str()), nullptr};
    const rlimit cpu{static_cast<rlim_t>(m_limits.cpuSeconds), static_cast<rlim_t>(m_limits.cpuSeconds + 1)};
    const rlimit memory{static_cast<rlim_t>(m_limits.memoryBytes), static_cast<rlim_t>(m_limits.memoryBytes)};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(toChild[0], STDIN_FILENO);
        ::dup2(fromChild[1], STDOUT_FILENO);
        ::setrlimit(RLIMIT_CPU, &cpu);
        if (kLimitAddressSpace) ::setrlimit(RLIMIT_AS, &memory);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(toChild[0]);
    ::close(fromChild[1]);
    if (pid < 0) {
        ::close(toChild[1]);
        ::close(fromChild[0]);
        failed.reason = "cannot start the check";
        return failed;
    }
    // A child that dies early must not take the server with SIGPIPE: MSG-less write errors
    // are expected, so the signal is ignored process-wide at start (see main).
    WriteAll(toChild[1], replay);
    ::close(toChild[1]);

    std::string answer;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(m_limits.wallSeconds);
    bool timedOut = false;
    char buffer[512];
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            timedOut = true;
            break;
        }
        pollfd fd{fromChild[0], POLLIN, 0};
        const int ready = ::poll(&fd, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) continue;
        const ssize_t n = ::read(fromChild[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        if (answer.size() < 4096) answer.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fromChild[0]);
    if (timedOut) ::kill(pid, SIGKILL);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (timedOut) {
        failed.kind = VerifyResult::Kind::Refused;
        failed.reason = "the check took longer than " + std::to_string(m_limits.wallSeconds) + " s";
        return failed;
    }
    if (WIFSIGNALED(status)) {
        failed.kind = VerifyResult::Kind::Refused;
        failed.reason = WTERMSIG(status) == SIGXCPU || WTERMSIG(status) == SIGKILL
                            ? "the check went over its CPU time"
                            : "the check stopped (signal " + std::to_string(WTERMSIG(status)) + ")";
        return failed;
    }
    return Parse(answer);
}

}  // namespace blockshot::board
