#include "screens/ShortScreenFit.h"

#include <algorithm>

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace blockshot {

namespace {
// The reference screen's height in design units, for the width the canvas scales by.
constexpr float kDesignedHeight = 1600.0f;
}  // namespace

float ShortScreenFit::Shrink(const engine::Scene& scene) {
    const float designed = kDesignedHeight * scene.canvasScale();
    if (designed <= 0.0f) return 1.0f;
    return std::min(1.0f, scene.screenSize().y / designed);
}

void ShortScreenFit::Start() {
    const float shrink = Shrink(scene());
    if (shrink >= 1.0f) return;
    // The root is stretched over its layer, the whole screen: grow it to the designed
    // proportions about its centre, then scale it back down to the screen.
    engine::RectTransform& root = transform();
    const engine::Vector2 size = root.size();
    root.SetPivot({0.5f, 0.5f});
    root.SetAnchoredPosition({0.0f, 0.0f});
    root.SetSizeDelta(root.sizeDelta() + size * (1.0f / shrink) - size);
    root.SetLocalScale({shrink, shrink, 1.0f});
}

}  // namespace blockshot
