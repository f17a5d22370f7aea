#include "platform/app/render/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace engine {

Letterbox Letterbox::Fit(Vector2 logicalSize, int outputWidth, int outputHeight) {
    Letterbox box;
    if (logicalSize.x <= 0.0f || logicalSize.y <= 0.0f || outputWidth <= 0 || outputHeight <= 0) return box;
    box.scale = std::min(static_cast<float>(outputWidth) / logicalSize.x, static_cast<float>(outputHeight) / logicalSize.y);
    box.area.w = std::clamp(static_cast<int>(std::lround(logicalSize.x * box.scale)), 1, outputWidth);
    box.area.h = std::clamp(static_cast<int>(std::lround(logicalSize.y * box.scale)), 1, outputHeight);
    box.area.x = (outputWidth - box.area.w) / 2;
    box.area.y = (outputHeight - box.area.h) / 2;
    return box;
}

bool Letterbox::Fills(int outputWidth, int outputHeight) const {
    return area.x == 0 && area.y == 0 && area.w == outputWidth && area.h == outputHeight;
}

}  // namespace engine
