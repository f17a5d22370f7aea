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
// same order in both frames, so it already shows the new frame. So is a pixel where every
// unmatched draw comes before a matched opaque draw over it (a plate the rows slide under):
// that draw paints it anew in both frames, whatever was below.
//
// Matching goes through a hash table of the old frame's draws, kept between frames: O(n),
// and no allocation once it has grown to the frame's size.
class FrameDiff {
public:
    FrameDiff();

    void Mark(const DrawList& before, const DrawList& after, DirtyTiles& dirty);

private:
    // Marks the tiles of the draws of `draws` not matched, save those a later matched opaque
    // draw covers whole.
    static void MarkUnmatched(const DrawList& draws, const std::vector<std::uint8_t>& matched, DirtyTiles& dirty);

    struct Slot {
        std::uint64_t hash = 0;
        std::uint32_t index = 0;  // into `before`, plus one; 0 for an empty slot
    };
    std::vector<Slot> m_slots;
    std::vector<std::uint8_t> m_matchedBefore;
    std::vector<std::uint8_t> m_matchedAfter;
};

}  // namespace engine
