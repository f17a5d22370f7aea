#pragma once
#include <cstdint>
#include <random>

namespace engine {

// The game's one source of chance, seeded once (--seed) so runs can be replayed.
class Random {
public:
    explicit Random(std::uint32_t seed = 5489u) : m_engine(seed) {}

    void Reseed(std::uint32_t seed) { m_engine.seed(seed); }
    // A whole number from minInclusive to maxInclusive, both ends included.
    int RangeInclusive(int minInclusive, int maxInclusive);
    // A real number from min to max.
    float Range(float min, float max);

private:
    std::mt19937 m_engine;
};

}  // namespace engine
