#pragma once
#include <cstdint>
#include <vector>

namespace engine {

class DirtyTiles;
class DrawList;

// What changed between two frames' draws. The lists are matched in order, each draw of the
// new frame with the first equal draw of the old one after the last match, so the matched
// draws come in the same order in both; every draw left unmatched, old or new, marks the
// tiles it touches. A pixel no unmatched draw touches is painted by the same draws in the
// same order in both frames, so it already shows the new frame.
//
// Matching goes through a hash table of the old frame's draws, kept between frames: O(n),
// and no allocation once it has grown to the frame's size.
class FrameDiff {
public:
    FrameDiff();

    void Mark(const DrawList& before, const DrawList& after, DirtyTiles& dirty);

private:
    struct Slot {
        std::uint64_t hash = 0;
        std::uint32_t index = 0;  // into `before`, plus one; 0 for an empty slot
    };
    std::vector<Slot> m_slots;
    std::vector<std::uint8_t> m_matched;
};

}  // namespace engine
