#pragma once
#include <SDL.h>

namespace engine {

// A texture of the surface's pixels (ARGB8888 or RGB888 kept as they are). On SDL's software
// renderer it is made streaming, which SDL locks in place, so a SurfaceWriter can read its
// pixels without a copy; elsewhere it is SDL's own. Null if SDL cannot make it.
SDL_Texture* CreateReadableTexture(SDL_Renderer* renderer, SDL_Surface* surface);

}  // namespace engine
