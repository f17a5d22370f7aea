#pragma once
#include <SDL.h>

#include "platform/app/render/DrawList.h"
#include "platform/app/render/PixelBlend.h"

namespace engine {

// Writes draws straight into the surface SDL's software renderer draws into, where SDL's own
// blits take a pixel a step: unscaled copies of readable textures (see SoftwareTexture),
// blended (ARGB) or plain (opaque XRGB), and fills, opaque or blended. Pixels come out as
// SDL would make them (see PixelBlend). Everything else is left to SDL.
class SurfaceWriter {
public:
    // An XRGB8888 surface that needs no locking; see Takes.
    explicit SurfaceWriter(SDL_Surface* surface);

    static bool Takes(const SDL_Surface* surface);
    // Writes the part of the draw within `clip`; false, having written nothing, if it is not a
    // draw this writes.
    bool Write(const Draw& draw, const SDL_Rect& clip);

private:
    bool Copy(const Draw& draw, const SDL_Rect& clip);
    void Fill(const Draw& draw, const SDL_Rect& clip);
    // The part of `rect` within the clip and the surface; false if none.
    bool Clipped(const SDL_Rect& rect, const SDL_Rect& clip, SDL_Rect& out) const;
    std::uint32_t* Row(int x, int y) const;

    SDL_Surface* m_surface;
    const BlendRows* m_rows;
};

}  // namespace engine
