#include "platform/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/resources/LoadContext.h"
#include "platform/resources/PropsReader.h"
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

CanvasScaler::Props CanvasScaler::Define(const PropsReader& reader) {
    Props props;
    props.match = reader.Float("match");
    if (props.match && (*props.match < 0.0f || *props.match > 1.0f)) reader.Fail("CanvasScaler: match must be between 0 and 1");
    return props;
}

void CanvasScaler::Load(const ComponentProps& authored, LoadContext&) {
    const auto& props = static_cast<const Props&>(authored);
    m_match = props.match.value_or(m_match);
}

void CanvasScaler::Awake() {
    m_awake = true;
    scene().SetCanvasScale(scaleFactor());
}

}  // namespace engine
