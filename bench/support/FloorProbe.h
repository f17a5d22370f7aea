#pragma once
#include <cstddef>
#include <vector>

namespace bench {

// The floor every frame cost is a ratio to: one copy of a 1080 x 1920 x 4 frame, the least a
// software frame can cost. Every benchmark and scripts/perf measure it this one way, so a
// ratio means the same thing wherever it is quoted.
//
// A sample is the second of two copies back to back: the first brings the buffers in, so
// the sample times a warm copy whatever ran before it (a frame, another program). The floor
// is the median of many samples, taken between the frames being measured where there are
// frames, so both see the same machine.
class FloorProbe {
public:
    static constexpr std::size_t kFrameBytes = 1080u * 1920u * 4u;

    FloorProbe();
    // Takes one sample; some two copies' time.
    void Sample();
    double MedianMs() const;
    // The spread of the samples, for a noisy machine to show itself.
    double MinMs() const;
    double MaxMs() const;
    std::size_t samples() const { return m_ms.size(); }

private:
    std::vector<unsigned char> m_from;
    std::vector<unsigned char> m_to;
    std::vector<double> m_ms;
};

}  // namespace bench
