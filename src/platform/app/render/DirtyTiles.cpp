#include "platform/app/render/DirtyTiles.h"

#include <algorithm>

namespace engine {

void DirtyTiles::Reset(const SDL_Rect& area) {
    m_area = area;
    m_columns = std::max(0, (area.w + kTile - 1) / kTile);
    m_rows = std::max(0, (area.h + kTile - 1) / kTile);
    m_marked.assign(static_cast<std::size_t>(m_columns) * static_cast<std::size_t>(m_rows), 0);
    m_any = false;
}

bool DirtyTiles::TileSpan(const SDL_Rect& rect, int& firstColumn, int& lastColumn, int& firstRow, int& lastRow) const {
    SDL_Rect within;
    if (!SDL_IntersectRect(&rect, &m_area, &within)) return false;
    firstColumn = (within.x - m_area.x) / kTile;
    lastColumn = (within.x + within.w - 1 - m_area.x) / kTile;
    firstRow = (within.y - m_area.y) / kTile;
    lastRow = (within.y + within.h - 1 - m_area.y) / kTile;
    return true;
}

void DirtyTiles::Mark(const SDL_Rect& rect) {
    int c0 = 0, c1 = 0, r0 = 0, r1 = 0;
    if (!TileSpan(rect, c0, c1, r0, r1)) return;
    for (int r = r0; r <= r1; ++r) {
        std::fill_n(m_marked.begin() + static_cast<std::ptrdiff_t>(r * m_columns + c0), c1 - c0 + 1, std::uint8_t{1});
    }
    m_any = true;
}

bool DirtyTiles::Touches(const SDL_Rect& rect) const {
    int c0 = 0, c1 = 0, r0 = 0, r1 = 0;
    if (!m_any || !TileSpan(rect, c0, c1, r0, r1)) return false;
    for (int r = r0; r <= r1; ++r) {
        const auto row = m_marked.begin() + static_cast<std::ptrdiff_t>(r * m_columns);
        if (std::find(row + c0, row + c1 + 1, std::uint8_t{1}) != row + c1 + 1) return true;
    }
    return false;
}

const std::vector<SDL_Rect>& DirtyTiles::Rects() {
    m_rects.clear();
    m_open.clear();
    if (!m_any) return m_rects;
    const int bottom = m_area.y + m_area.h;
    for (int r = 0; r < m_rows; ++r) {
        m_nextOpen.clear();
        const int y = m_area.y + r * kTile;
        const int h = std::min(kTile, bottom - y);
        for (int c = 0; c < m_columns;) {
            if (!m_marked[static_cast<std::size_t>(r * m_columns + c)]) {
                ++c;
                continue;
            }
            int end = c;
            while (end < m_columns && m_marked[static_cast<std::size_t>(r * m_columns + end)]) ++end;
            const int x = m_area.x + c * kTile;
            const int w = std::min(end * kTile, m_area.w) - c * kTile;
            // The same run in the row above grows down rather than starting a rect.
            const auto above = std::find_if(m_open.begin(), m_open.end(),
                                            [&](std::size_t i) { return m_rects[i].x == x && m_rects[i].w == w; });
            if (above != m_open.end()) {
                m_rects[*above].h += h;
                m_nextOpen.push_back(*above);
            } else {
                m_nextOpen.push_back(m_rects.size());
                m_rects.push_back(SDL_Rect{x, y, w, h});
            }
            c = end;
        }
        std::swap(m_open, m_nextOpen);
    }
    return m_rects;
}

long long DirtyTiles::MarkedPixels() {
    long long pixels = 0;
    for (const SDL_Rect& r : Rects()) pixels += static_cast<long long>(r.w) * r.h;
    return pixels;
}

}  // namespace engine
