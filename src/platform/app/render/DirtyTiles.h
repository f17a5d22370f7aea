#pragma once
#include <SDL.h>

#include <cstdint>
#include <vector>

namespace engine {

// The parts of an output to draw again, on a grid of square tiles: a frame's many small
// changes become a few rects, and no pixel is drawn twice. Kept between frames, so marking
// and collecting allocate nothing once the grid has its size.
class DirtyTiles {
public:
    static constexpr int kTile = 32;  // pixels

    // Everything within `area` (output pixels) clean.
    void Reset(const SDL_Rect& area);
    // Marks every tile `rect` touches (the part within the area), save those covered.
    void Mark(const SDL_Rect& rect);
    // Covers the tiles lying wholly inside `rect` (as far as they lie within the area) until
    // Uncover, so that Mark leaves them clean.
    void Cover(const SDL_Rect& rect);
    void Uncover();
    // True if a tile `rect` touches is marked.
    bool Touches(const SDL_Rect& rect) const;
    bool empty() const { return !m_any; }
    // The marked tiles as disjoint rects within the area: the runs of each row, merged down
    // with the same run of the rows below.
    const std::vector<SDL_Rect>& Rects();
    // Pixels the rects cover, for a benchmark to tell how much of a frame was drawn.
    long long MarkedPixels();

private:
    // The tiles `rect` covers, as columns and rows [first, last]; false if none.
    bool TileSpan(const SDL_Rect& rect, int& firstColumn, int& lastColumn, int& firstRow, int& lastRow) const;
    // The tiles lying wholly inside `rect`, likewise.
    bool InnerTileSpan(const SDL_Rect& rect, int& firstColumn, int& lastColumn, int& firstRow, int& lastRow) const;

    SDL_Rect m_area{};
    int m_columns = 0;
    int m_rows = 0;
    bool m_any = false;
    std::vector<std::uint8_t> m_marked;  // row by row
    std::vector<std::uint8_t> m_covered;  // likewise
    bool m_anyCovered = false;
    std::vector<SDL_Rect> m_rects;
    std::vector<std::size_t> m_open;      // rects that reach down to the row before
    std::vector<std::size_t> m_nextOpen;
};

}  // namespace engine
