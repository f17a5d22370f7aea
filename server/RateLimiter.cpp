#include "RateLimiter.h"

#include <algorithm>

namespace blockshot::board {

bool RateLimiter::Allow(const std::string& address, Clock::time_point now) {
    std::lock_guard lock(m_mutex);
    constexpr auto kMinute = std::chrono::minutes(1);
    if (now - m_lastSweep > kMinute) {
        std::erase_if(m_buckets, [&](const auto& entry) { return now - entry.second.last > kMinute; });
        m_lastSweep = now;
    }
    auto [it, fresh] = m_buckets.try_emplace(address);
    Bucket& bucket = it->second;
    if (fresh) {
        bucket.tokens = m_perMinute;
    } else {
        const double minutes = std::chrono::duration<double>(now - bucket.last).count() / 60.0;
        bucket.tokens = std::min<double>(m_perMinute, bucket.tokens + minutes * m_perMinute);
    }
    bucket.last = now;
    if (bucket.tokens < 1.0) return false;
    bucket.tokens -= 1.0;
    return true;
}

}  // namespace blockshot::board
