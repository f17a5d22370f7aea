#include "support/FloorProbe.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>

namespace bench {

FloorProbe::FloorProbe() : m_from(kFrameBytes, 1), m_to(kFrameBytes, 2) { m_ms.reserve(4096); }

void FloorProbe::Sample() {
    std::memcpy(m_to.data(), m_from.data(), kFrameBytes);
    benchmark::ClobberMemory();
    const auto start = std::chrono::steady_clock::now();
    std::memcpy(m_to.data(), m_from.data(), kFrameBytes);
    benchmark::DoNotOptimize(m_to.data());
    benchmark::ClobberMemory();
    m_ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
}

double FloorProbe::MedianMs() const {
    if (m_ms.empty()) return 0.0;
    std::vector<double> sorted = m_ms;
    std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(sorted.size() / 2), sorted.end());
    return sorted[sorted.size() / 2];
}

double FloorProbe::MinMs() const { return m_ms.empty() ? 0.0 : *std::min_element(m_ms.begin(), m_ms.end()); }

double FloorProbe::MaxMs() const { return m_ms.empty() ? 0.0 : *std::max_element(m_ms.begin(), m_ms.end()); }

}  // namespace bench
