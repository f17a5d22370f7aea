#pragma once

#include <cstdint>

namespace blockshot::assetgen {

// A tiny splitmix64 generator: the standard library's distributions differ between
// implementations, and every build must draw the very same art.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : m_state(seed) {}

    std::uint64_t Next() {
        std::uint64_t z = (m_state += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }

    // Uniform in [0, 1).
    float Unit() { return static_cast<float>(Next() >> 40) / static_cast<float>(1ULL << 24); }

    float Range(float low, float high) { return low + (high - low) * Unit(); }

private:
    std::uint64_t m_state;
};

} // namespace blockshot::assetgen
