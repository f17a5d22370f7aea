#pragma once
#include <SDL.h>

#include "platform/scene/Math.h"

namespace engine {

// Where the logical screen lands in an output (a window, a canvas, a picture) of some other
// size: scaled by one factor to fit, centred, bars on the two sides it does not fill. The
// frame is drawn at the output's own size through it, and pointer positions go back through
// it, so the two always agree.
struct Letterbox {
    float scale = 1.0f;  // output pixels per logical pixel
    SDL_Rect area{};     // the logical screen, on whole output pixels

    static Letterbox Fit(Vector2 logicalSize, int outputWidth, int outputHeight);
    // True when the area is the whole output: no bars to paint.
    bool Fills(int outputWidth, int outputHeight) const;

    // A logical point (x right, y down from the top) in output pixels, and back.
    SDL_FPoint ToOutput(float x, float y) const {
        return {static_cast<float>(area.x) + x * scale, static_cast<float>(area.y) + y * scale};
    }
    SDL_FPoint ToLogical(float outputX, float outputY) const {
        return {(outputX - static_cast<float>(area.x)) / scale, (outputY - static_cast<float>(area.y)) / scale};
    }
};

}  // namespace engine
