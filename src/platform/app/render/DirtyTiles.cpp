#include "platform/app/render/DirtyTiles.h"

#include <algorithm>

namespace engine {

void DirtyTiles::Reset(const SDL_Rect& area) {
    m_area = area;
    m_columns = std::max(0, (area.w + kTile - 1) / kTile);
    m_rows = std::max(0, (area.h + kTile - 1) / kTile);
    m_marked.assign(static_cast<std::size_t>(m_columns) * static_cast<std::size_t>(m_rows), 0);
    m_covered.assign(m_marked.size(), 0);
    // At most a rect per tile, and a run open per column: collecting never grows a list.
    m_rects.reserve(m_marked.size());
    m_open.reserve(static_cast<std::size_t>(m_columns));
    m_nextOpen.reserve(static_cast<std::size_t>(m_columns));
    m_any = false;
    m_anyCovered = false;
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

bool DirtyTiles::InnerTileSpan(const SDL_Rect& rect, int& firstColumn, int& lastColumn, int& firstRow, int& lastRow) const {
    // A tile the area cuts short is whole once its part within the area is.
    const int right = rect.x + rect.w;
    const int bottom = rect.y + rect.h;
    if (right <= m_area.x || bottom <= m_area.y) return false;
    firstColumn = rect.x <= m_area.x ? 0 : (rect.x - m_area.x + kTile - 1) / kTile;
    lastColumn = right >= m_area.x + m_area.w ? m_columns - 1 : (right - m_area.x) / kTile - 1;
    firstRow = rect.y <= m_area.y ? 0 : (rect.y - m_area.y + kTile - 1) / kTile;
    lastRow = bottom >= m_area.y + m_area.h ? m_rows - 1 : (bottom - m_area.y) / kTile - 1;
    return firstColumn <= lastColumn && firstRow <= lastRow;
}

void DirtyTiles::Mark(const SDL_Rect& rect) {
    int c0 = 0, c1 = 0, r0 = 0, r1 = 0;
    if (!TileSpan(rect, c0, c1, r0, r1)) return;
    for (int r = r0; r <= r1; ++r) {
        const auto first = static_cast<std::size_t>(r * m_columns + c0);
        const auto last = static_cast<std::size_t>(r * m_columns + c1);
        for (std::size_t t = first; t <= last; ++t) {
            if (m_covered[t]) continue;
            m_marked[t] = 1;
            m_any = true;
        }
    }
}

void DirtyTiles::Cover(const SDL_Rect& rect) {
    int c0 = 0, c1 = 0, r0 = 0, r1 = 0;
    if (!InnerTileSpan(rect, c0, c1, r0, r1)) return;
    for (int r = r0; r <= r1; ++r) {
        std::fill_n(m_covered.begin() + static_cast<std::ptrdiff_t>(r * m_columns + c0), c1 - c0 + 1, std::uint8_t{1});
    }
    m_anyCovered = true;
}

void DirtyTiles::Uncover() {
    if (!m_anyCovered) return;
    std::fill(m_covered.begin(), m_covered.end(), std::uint8_t{0});
    m_anyCovered = false;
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
