/*
 * Picks by renderer kind and pixel format between SDL's own conversion and a streaming texture
 * filled by hand.
 */
#include "platform/app/render/ReadableTexture.h"

namespace engine {

SDL_Texture* CreateReadableTexture(SDL_Renderer* renderer, SDL_Surface* surface) {
    SDL_RendererInfo info{};
    const Uint32 format = surface->format->format;
    // A failed query counts as not software, so SDL's own conversion is used.
    const bool software = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    if (!software || (format != SDL_PIXELFORMAT_ARGB8888 && format != SDL_PIXELFORMAT_RGB888)) {
        return SDL_CreateTextureFromSurface(renderer, surface);
    }
    if (SDL_LockSurface(surface) != 0) return nullptr;
    SDL_Texture* texture = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STREAMING, surface->w, surface->h);
    // A failed upload drops the texture but still falls through to the unlock, so the surface
    // never stays locked.
    if (texture && SDL_UpdateTexture(texture, nullptr, surface->pixels, surface->pitch) != 0) {
        SDL_DestroyTexture(texture);
        texture = nullptr;
    }
    SDL_UnlockSurface(surface);
    return texture;
}

}  // namespace engine
