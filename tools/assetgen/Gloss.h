#pragma once

#include "Raster.h"

namespace blockshot::assetgen {

// The shared glossy look of blocks, buttons and badges: a darker lip below, a body that
// brightens towards the top, a soft highlight across the upper part and an optional rim.
struct GlossLook {
    Rgba base;
    float lip = 8.0f;        // height of the darker bottom edge, sprite pixels
    float rimWidth = 0.0f;
    Rgba rim = Hex(0xffffff);
    float highlight = 0.38f; // opacity of the top highlight
};

void DrawGlossyRect(Raster& canvas, const RoundRect& body, const GlossLook& look);
void DrawGlossyCircle(Raster& canvas, const Circle& body, const GlossLook& look);

} // namespace blockshot::assetgen
