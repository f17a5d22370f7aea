#pragma once
#include <cstdint>
#include <random>

namespace engine {

// The game's one source of chance, seeded once (--seed) so runs can be replayed.
//
// The engine's bits come from std::mt19937, whose output the C++ standard fixes exactly. The
// draws made from them are ours, not the standard library's distributions: those are left to
// each library, and libstdc++ (desktop) and libc++ (browser) turn the same bits into other
// numbers, so a run would not be the same run on both.
class Random {
public:
    explicit Random(std::uint32_t seed = 5489u) : m_engine(seed) {}

    void Reseed(std::uint32_t seed) { m_engine.seed(seed); }
    // A whole number from minInclusive to maxInclusive, both ends included.
    int RangeInclusive(int minInclusive, int maxInclusive);
    // A real number from min up to, not including, max.
    float Range(float min, float max);

private:
    std::mt19937 m_engine;
};

}  // namespace engine
