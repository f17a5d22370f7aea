#include "platform/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/resources/LoadContext.h"
#include "platform/scene/Scene.h"

namespace engine {

void CanvasScaler::SetMatchWidthOrHeight(float match) {
    m_match = std::clamp(match, 0.0f, 1.0f);
    if (m_awake) scene().SetCanvasScale(scaleFactor());
}

float CanvasScaler::scaleFactor() const {
    const Vector2 screen = scene().screenSize();
    const float widthRatio = screen.x / kReferenceResolution.x;
    const float heightRatio = screen.y / kReferenceResolution.y;
    // Every size on the field follows this factor. The plain cases are the plain ratio: exp2
    // of log2 gives it back only nearly, and not alike in every C library.
    if (m_match == 0.0f || widthRatio == heightRatio) return widthRatio;
    if (m_match == 1.0f) return heightRatio;
    const float byWidth = std::log2(widthRatio);
    const float byHeight = std::log2(heightRatio);
    return std::exp2(byWidth + (byHeight - byWidth) * m_match);
}

void CanvasScaler::Load(const nlohmann::json& props, LoadContext& ctx) {
    const float match = ctx.Float(props, "match", m_match);
    if (match < 0.0f || match > 1.0f) ctx.Fail("CanvasScaler: match must be between 0 and 1");
    m_match = match;
}

void CanvasScaler::Awake() {
    m_awake = true;
    scene().SetCanvasScale(scaleFactor());
}

}  // namespace engine
