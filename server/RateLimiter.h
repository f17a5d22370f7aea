#pragma once
#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

namespace blockshot::board {

// At most `perMinute` requests a minute from one address, refilled evenly (a token bucket
// of one minute's worth). Addresses quiet for a minute are forgotten, so the table stays as
// small as the set of addresses seen lately.
class RateLimiter {
public:
    using Clock = std::chrono::steady_clock;

    explicit RateLimiter(int perMinute) : m_perMinute(perMinute) {}

    // True if `address` may make a request now (and counts it).
    bool Allow(const std::string& address, Clock::time_point now = Clock::now());

private:
    struct Bucket {
        double tokens = 0.0;
        Clock::time_point last;
    };

    std::mutex m_mutex;
    int m_perMinute;
    std::unordered_map<std::string, Bucket> m_buckets;
    Clock::time_point m_lastSweep;
};

}  // namespace blockshot::board
