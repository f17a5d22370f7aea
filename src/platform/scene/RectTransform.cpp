#include "platform/scene/RectTransform.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace engine {

RectTransform* RectTransform::parent() const {
    GameObject* p = m_owner->parent();
    return p ? &p->transform() : nullptr;
}

Vector2 RectTransform::ParentRectMin() const {
    const RectTransform* p = parent();
    if (!p) return {0.0f, 0.0f};
    const Vector2 s = p->size();
    return {-p->m_pivot.x * s.x, -p->m_pivot.y * s.y};
}

Vector2 RectTransform::ParentRectSize() const {
    const RectTransform* p = parent();
    return p ? p->size() : m_owner->scene().screenSize();
}

Vector2 RectTransform::size() const {
    return ParentRectSize().Scaled(m_anchorMax - m_anchorMin) + m_sizeDelta;
}

void RectTransform::SetSize(Vector2 s) {
    m_sizeDelta = s - ParentRectSize().Scaled(m_anchorMax - m_anchorMin);
}

Vector2 RectTransform::AnchorReference() const {
    const Vector2 span = m_anchorMax - m_anchorMin;
    const Vector2 anchorAtPivot = m_anchorMin + span.Scaled(m_pivot);
    return ParentRectMin() + ParentRectSize().Scaled(anchorAtPivot);
}

Vector3 RectTransform::localPosition() const {
    const Vector2 p = AnchorReference() + m_anchoredPosition;
    return {p.x, p.y, m_localZ};
}

void RectTransform::SetLocalPosition(Vector3 p) {
    m_anchoredPosition = p.XY() - AnchorReference();
    m_localZ = p.z;
}

Vector2 RectTransform::TransformPoint(Vector2 local) const {
    const Vector3 lp = localPosition();
    const Vector2 inParent = Rotate(local.Scaled(m_localScale.XY()), m_localRotation) + lp.XY();
    const RectTransform* p = parent();
    return p ? p->TransformPoint(inParent) : inParent;
}

Vector2 RectTransform::WorldToParentSpace(Vector2 world) const {
    const RectTransform* p = parent();
    return p ? p->InverseTransformPoint(world) : world;
}

Vector2 RectTransform::InverseTransformPoint(Vector2 world) const {
    const Vector2 q = Rotate(WorldToParentSpace(world) - localPosition().XY(), -m_localRotation);
    const float sx = m_localScale.x != 0.0f ? m_localScale.x : 1.0f;
    const float sy = m_localScale.y != 0.0f ? m_localScale.y : 1.0f;
    return {q.x / sx, q.y / sy};
}

Vector3 RectTransform::position() const {
    const Vector3 lp = localPosition();
    const RectTransform* p = parent();
    if (!p) return lp;
    const Vector2 w = p->TransformPoint(lp.XY());
    return {w.x, w.y, p->position().z + lp.z};
}

void RectTransform::SetPosition(Vector3 world) {
    const RectTransform* p = parent();
    const Vector2 local = WorldToParentSpace(world.XY());
    const float parentZ = p ? p->position().z : 0.0f;
    SetLocalPosition({local.x, local.y, world.z - parentZ});
}

float RectTransform::rotation() const {
    const RectTransform* p = parent();
    return m_localRotation + (p ? p->rotation() : 0.0f);
}

Vector3 RectTransform::lossyScale() const {
    const RectTransform* p = parent();
    return p ? m_localScale.Scaled(p->lossyScale()) : m_localScale;
}

void RectTransform::WorldCorners(Vector2 out[4]) const {
    const Vector2 s = size();
    const Vector2 lo{-m_pivot.x * s.x, -m_pivot.y * s.y};
    const Vector2 hi = lo + s;
    out[0] = TransformPoint({lo.x, lo.y});
    out[1] = TransformPoint({hi.x, lo.y});
    out[2] = TransformPoint({hi.x, hi.y});
    out[3] = TransformPoint({lo.x, hi.y});
}

bool RectTransform::Contains(Vector2 world) const {
    const Vector2 local = InverseTransformPoint(world);
    const Vector2 s = size();
    const Vector2 lo{-m_pivot.x * s.x, -m_pivot.y * s.y};
    return local.x >= lo.x && local.y >= lo.y && local.x <= lo.x + s.x && local.y <= lo.y + s.y;
}

}  // namespace engine
