#include "platform/physics/WorldPose.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/RectTransform.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Trig.h"

namespace engine {

namespace {

// A rect's local space as seen from the world: where its pivot is, where its unit axes point
// (rotation and scale of every level so far), and what its children anchor to.
struct Frame {
    Vector2 origin;
    Vector2 axisX{1.0f, 0.0f};
    Vector2 axisY{0.0f, 1.0f};
    float rotation = 0.0f;
    Vector2 scale{1.0f, 1.0f};
    Vector2 rectMin;   // the rect in its own space, as children's anchors see it
    Vector2 rectSize;
};

Frame FrameOf(const RectTransform& t) {
    Frame parent;
    if (const RectTransform* p = t.parent()) {
        parent = FrameOf(*p);
    } else {
        parent.rectSize = t.gameObject().scene().screenSize();  // roots anchor to the screen
    }

    const Vector2 span = t.anchorMax() - t.anchorMin();
    const Vector2 anchorAtPivot = t.anchorMin() + span.Scaled(t.pivot());
    const Vector2 local = parent.rectMin + parent.rectSize.Scaled(anchorAtPivot) + t.anchoredPosition();
    const Vector2 size = parent.rectSize.Scaled(span) + t.sizeDelta();

    Frame f;
    f.origin = parent.origin + parent.axisX * local.x + parent.axisY * local.y;
    float c = 1.0f;
    float s = 0.0f;
    if (t.localRotation() != 0.0f) {
        const SinCos turn = SinCosDegrees(t.localRotation());
        c = turn.cos;
        s = turn.sin;
    }
    const Vector3 ls = t.localScale();
    f.axisX = (parent.axisX * c + parent.axisY * s) * ls.x;
    f.axisY = (parent.axisY * c - parent.axisX * s) * ls.y;
    f.rotation = parent.rotation + t.localRotation();
    f.scale = parent.scale.Scaled(ls.XY());
    f.rectMin = {-t.pivot().x * size.x, -t.pivot().y * size.y};
    f.rectSize = size;
    return f;
}

}  // namespace

WorldPose WorldPose::Of(const RectTransform& transform) {
    const Frame f = FrameOf(transform);
    return {f.origin, f.rotation, f.scale};
}

}  // namespace engine
