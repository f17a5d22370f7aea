#include "platform/app/render/SurfaceWriter.h"

#include <algorithm>
#include <cstring>

namespace engine {

namespace {

bool IsWhite(SDL_Color c) { return (c.r & c.g & c.b) == 255; }

// A texture's pixels, read in place for as long as this lives.
class LockedPixels {
public:
    explicit LockedPixels(SDL_Texture* texture) : m_texture(texture) {
        if (SDL_LockTexture(texture, nullptr, &m_pixels, &m_pitch) != 0) m_pixels = nullptr;
    }
    LockedPixels(const LockedPixels&) = delete;
    LockedPixels& operator=(const LockedPixels&) = delete;
    ~LockedPixels() {
        if (m_pixels) SDL_UnlockTexture(m_texture);
    }
    const std::uint32_t* Row(int x, int y) const {
        return reinterpret_cast<const std::uint32_t*>(static_cast<const Uint8*>(m_pixels) + static_cast<std::ptrdiff_t>(y) * m_pitch) + x;
    }
    bool ok() const { return m_pixels != nullptr; }
    int stride() const { return m_pitch / 4; }  // in pixels

private:
    SDL_Texture* m_texture;
    void* m_pixels = nullptr;
    int m_pitch = 0;
};

}  // namespace

SurfaceWriter::SurfaceWriter(SDL_Surface* surface) : m_surface(surface), m_rows(&FastestBlendRows()) {}

bool SurfaceWriter::Takes(const SDL_Surface* surface) {
    return surface && surface->pixels && surface->format->format == SDL_PIXELFORMAT_RGB888 && !SDL_MUSTLOCK(surface);
}

bool SurfaceWriter::Write(const Draw& draw, const SDL_Rect& clip) {
    switch (draw.kind) {
    case Draw::Kind::Copy:
        return draw.exact && Copy(draw, clip);
    case Draw::Kind::Fill:
        if (draw.blend != SDL_BLENDMODE_NONE && draw.blend != SDL_BLENDMODE_BLEND) return false;
        Fill(draw, clip);
        return true;
    case Draw::Kind::Turned:
    case Draw::Kind::Geometry:
        return false;
    }
    return false;
}

bool SurfaceWriter::Clipped(const SDL_Rect& rect, const SDL_Rect& clip, SDL_Rect& out) const {
    const SDL_Rect whole{0, 0, m_surface->w, m_surface->h};
    SDL_Rect within{};
    return SDL_IntersectRect(&clip, &whole, &within) && SDL_IntersectRect(&rect, &within, &out);
}

std::uint32_t* SurfaceWriter::Row(int x, int y) const {
    return reinterpret_cast<std::uint32_t*>(static_cast<Uint8*>(m_surface->pixels) + static_cast<std::ptrdiff_t>(y) * m_surface->pitch) + x;
}

bool SurfaceWriter::Copy(const Draw& draw, const SDL_Rect& clip) {
    Uint32 format = 0;
    int access = 0;
    int width = 0;
    int height = 0;
    if (SDL_QueryTexture(draw.texture, &format, &access, &width, &height) != 0 || access != SDL_TEXTUREACCESS_STREAMING ||
        width != draw.rect.w || height != draw.rect.h) {
        return false;
    }
    const bool blended = draw.blend == SDL_BLENDMODE_BLEND && format == SDL_PIXELFORMAT_ARGB8888;
    const bool plain = draw.blend == SDL_BLENDMODE_NONE && format == SDL_PIXELFORMAT_RGB888 && IsWhite(draw.color) && draw.color.a == 255;
    if (!blended && !plain) return false;
    SDL_Rect part{};
    if (!Clipped(draw.rect, clip, part)) return true;
    const LockedPixels source(draw.texture);
    if (!source.ok()) return false;
    const int sourceX = part.x - draw.rect.x;
    const int sourceY = part.y - draw.rect.y;
    std::uint32_t* to = Row(part.x, part.y);
    const std::uint32_t* from = source.Row(sourceX, sourceY);
    const int toStride = m_surface->pitch / 4;
    const int fromStride = source.stride();
    const PixelTint tint{draw.color.r, draw.color.g, draw.color.b, draw.color.a};
    if (draw.light != 0) {
        // The renderer lights only untinted copies.
        if (!tint.Plain()) return false;
        const PixelTint light{static_cast<std::uint8_t>(draw.light >> 24), static_cast<std::uint8_t>(draw.light >> 16),
                              static_cast<std::uint8_t>(draw.light >> 8), static_cast<std::uint8_t>(draw.light)};
        (plain ? m_rows->lit : m_rows->litOver)(to, toStride, from, fromStride, part.w, part.h, light);
        return true;
    }
    if (plain) {
        for (int row = 0; row < part.h; ++row, to += toStride, from += fromStride) std::memcpy(to, from, static_cast<std::size_t>(part.w) * 4u);
    } else if (tint.Plain()) {
        m_rows->over(to, toStride, from, fromStride, part.w, part.h);
    } else {
        m_rows->tinted(to, toStride, from, fromStride, part.w, part.h, tint);
    }
    return true;
}

void SurfaceWriter::Fill(const Draw& draw, const SDL_Rect& clip) {
    SDL_Rect part{};
    if (!Clipped(draw.rect, clip, part)) return;
    if (draw.blend == SDL_BLENDMODE_BLEND) {
        m_rows->fill(Row(part.x, part.y), m_surface->pitch / 4, part.w, part.h, PixelTint{draw.color.r, draw.color.g, draw.color.b, draw.color.a});
        return;
    }
    const std::uint32_t colour = SDL_MapRGBA(m_surface->format, draw.color.r, draw.color.g, draw.color.b, draw.color.a);
    for (int row = 0; row < part.h; ++row) std::fill_n(Row(part.x, part.y + row), part.w, colour);
}

}  // namespace engine
