#pragma once
#include <filesystem>
#include <mutex>
#include <condition_variable>
#include <string>

namespace blockshot::board {

// What a check of one try found.
struct VerifyResult {
    enum class Kind { Accepted, Refused, Busy, Failed };
    Kind kind = Kind::Failed;
    std::string reason;  // Refused and Failed: one line
    long long score = 0;
    long long frames = 0;
};

// Plays tries again, at most `workers` at once, each in a child process of its own (the
// game keeps single instances, and a child can be held to limits a thread cannot): the
// child is this program with --verify, bounded in CPU seconds and memory, and killed past a
// wall-clock deadline. A caller that finds every worker busy waits up to `queueWait` and is
// then told Busy.
class VerifyPool {
public:
    struct Limits {
        int workers = 2;
        int cpuSeconds = 30;
        long long memoryBytes = 1ll << 30;
        int wallSeconds = 60;
        int queueWaitSeconds = 20;
    };

    VerifyPool(std::filesystem::path program, std::filesystem::path assetsDir, Limits limits);

    VerifyResult Verify(const std::string& replay);

private:
    VerifyResult RunChild(const std::string& replay);

    std::filesystem::path m_program;
    std::filesystem::path m_assetsDir;
    Limits m_limits;
    std::mutex m_mutex;
    std::condition_variable m_free;
    int m_running = 0;
};

}  // namespace blockshot::board
