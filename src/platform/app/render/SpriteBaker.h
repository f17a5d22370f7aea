#pragma once

struct SDL_Surface;

namespace engine {

// Makes a sprite's pixels ready to be drawn as a plain copy: resampled once to the size it is
// drawn at, or turned once to the angle it is drawn at, so a frame never scales or rotates
// per pixel. Filtering happens in premultiplied alpha (transparent pixels keep their colour
// out of the edges) with a tent filter as wide as the shrink, which is bilinear when
// enlarging. Results are new surfaces the caller frees: ARGB8888, or XRGB8888 (SDL's RGB888)
// for a sprite without translucent pixels. Null, with SDL_GetError, if SDL cannot make one.
class SpriteBaker {
public:
    static SDL_Surface* Scaled(SDL_Surface* source, int width, int height, bool opaque);
    // The sprite at width x height, flipped top to bottom first if `mirrored`, then turned
    // clockwise on screen by `degrees` about its centre, in the smallest box holding it.
    static SDL_Surface* Turned(SDL_Surface* source, int width, int height, double degrees, bool mirrored);
    // The box Turned makes for those arguments.
    static void TurnedSize(int width, int height, double degrees, int& boxWidth, int& boxHeight);
};

}  // namespace engine
