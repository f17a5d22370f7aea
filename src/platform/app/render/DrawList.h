#pragma once
#include <SDL.h>

#include <cstdint>
#include <vector>

namespace engine {

// One draw of a frame, in output pixels, with everything that decides its pixels: two draws
// that compare equal paint the same pixels over the same ones below.
struct Draw {
    enum class Kind : std::uint8_t { Fill, Copy, Turned, Geometry };
    Kind kind = Kind::Fill;
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    SDL_Color color{255, 255, 255, 255};  // the fill, or the texture's colour and alpha mod
    SDL_Texture* texture = nullptr;
    std::uint64_t textureSerial = 0;
    SDL_Rect rect{};       // Fill, Copy: where; Turned, Geometry: every pixel it may touch
    SDL_FRect turned{};    // Turned: the unturned rect, turned about its centre
    double angle = 0.0;    // Turned: degrees clockwise
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    SDL_Vertex vertices[4]{};  // Geometry: bl, br, tr, tl
    // A draw is exact when a clip changes which of its pixels land, never their values; SDL's
    // scaled and turned copies and its geometry work out their pixels from the clipped rect.
    bool exact = true;
    // Copy, written by a SurfaceWriter only: RGBA mixed into the texture's pixels as they are
    // laid down (see BlendRows::lit), its alpha the amount; 0 for none.
    std::uint32_t light = 0;

    bool operator==(const Draw& other) const;
};

class DrawPlayer;

// A frame's draws in order, played through a DrawPlayer. Kept between frames (cleared, not
// freed), so recording a frame allocates nothing once the list has grown to the frame's size.
class DrawList {
public:
    // Room for the busiest frame a session draws, so that none grows the list mid-play.
    static constexpr std::size_t kRoom = 1024;

    DrawList() { m_draws.reserve(kRoom); }

    void Clear() { m_draws.clear(); }
    void Add(const Draw& draw) { m_draws.push_back(draw); }
    std::size_t size() const { return m_draws.size(); }
    const Draw& operator[](std::size_t i) const { return m_draws[i]; }

    // Every draw, in order, within the player's clip.
    void PlayAll(DrawPlayer& player) const;
    // Every draw that touches `clip`, clipped to it.
    void PlayWithin(DrawPlayer& player, const SDL_Rect& clip) const;

private:
    std::vector<Draw> m_draws;
};

}  // namespace engine
