/*
 * Creates objects under a parent and sets their rects or labels, turning design units into pixels
 * by the canvas scale. AddChild takes that scale from the scene, while AddLabel has it passed in.
 */
#include "platform/ui/UiBuilder.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Scene.h"
#include "platform/ui/Text.h"

namespace engine {

GameObject& UiBuilder::AddChild(Scene& scene, GameObject& parent, const char* name, Vector2 anchor, Vector2 position,
                                Vector2 size) {
    const float s = scene.canvasScale();
    GameObject& child = scene.Adopt(scene.CreateDetached(name), &parent);
    RectTransform& rect = child.transform();
    // Both anchors coincide, so the size delta is the child's whole size.
    rect.SetAnchors(anchor, anchor);
    rect.SetPivot(anchor);
    rect.SetAnchoredPosition(position * s);
    rect.SetSizeDelta(size * s);
    return child;
}

GameObject& UiBuilder::AddFill(Scene& scene, GameObject& parent, const char* name) {
    GameObject& child = scene.Adopt(scene.CreateDetached(name), &parent);
    child.transform().SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    // With anchors at the parent's corners the size delta is added to the parent's size; zero
    // matches it.
    child.transform().SetSizeDelta({0.0f, 0.0f});
    return child;
}

Text& UiBuilder::AddLabel(GameObject& object, std::string text, float designFontSize, float canvasScale) {
    Text& label = object.AddComponent<Text>();
    label.SetText(std::move(text));
    // Rounded, not truncated: 13 at scale 0.5 gives 7. A tiny scale still gives 1.
    label.SetFontSize(std::max(1, static_cast<int>(std::lround(designFontSize * canvasScale))));
    label.SetAlignment(TextAlignment::MiddleCenter);
    label.SetRaycastTarget(false);
    return label;
}

}  // namespace engine
