#pragma once
#include "platform/scene/Math.h"

namespace engine {

class GameObject;

// Every object's placement. It follows the usual UI rect model: the rect is anchored to its
// parent's rect (anchorMin/anchorMax, fractions of the parent), offset by anchoredPosition and
// grown by sizeDelta; pivot is the point of the rect that the local position names. Roots are
// anchored to the logical screen, whose origin is the bottom-left corner (y up), so world
// positions are screen pixels.
//
// Nothing is cached: every getter walks up the parents, which keeps reparenting and layout
// changes trivially correct. Hierarchies here are shallow.
class RectTransform {
public:
    explicit RectTransform(GameObject& owner) : m_owner(&owner) {}
    RectTransform(const RectTransform&) = delete;
    RectTransform& operator=(const RectTransform&) = delete;

    GameObject& gameObject() const { return *m_owner; }
    RectTransform* parent() const;

    // --- authored rect model ---------------------------------------------------------------
    Vector2 anchorMin() const { return m_anchorMin; }
    Vector2 anchorMax() const { return m_anchorMax; }
    Vector2 pivot() const { return m_pivot; }
    Vector2 anchoredPosition() const { return m_anchoredPosition; }
    Vector2 sizeDelta() const { return m_sizeDelta; }
    void SetAnchors(Vector2 anchorMin, Vector2 anchorMax) { m_anchorMin = anchorMin; m_anchorMax = anchorMax; }
    void SetPivot(Vector2 pivot) { m_pivot = pivot; }
    void SetAnchoredPosition(Vector2 p) { m_anchoredPosition = p; }
    void SetSizeDelta(Vector2 s) { m_sizeDelta = s; }

    // The rect's size in pixels (before any scale). Setting it keeps the anchors.
    Vector2 size() const;
    void SetSize(Vector2 size);
    void SetWidth(float width) { SetSize({width, size().y}); }
    void SetHeight(float height) { SetSize({size().x, height}); }

    // --- local placement (relative to the parent's pivot) ----------------------------------
    Vector3 localPosition() const;
    void SetLocalPosition(Vector3 p);
    float localRotation() const { return m_localRotation; }  // degrees about z
    void SetLocalRotation(float degrees) { m_localRotation = degrees; }
    Vector3 localScale() const { return m_localScale; }
    void SetLocalScale(Vector3 s) { m_localScale = s; }

    // --- world placement (screen pixels, y up) ---------------------------------------------
    Vector3 position() const;
    void SetPosition(Vector3 world);
    float rotation() const;
    Vector3 lossyScale() const;
    void Translate(Vector3 worldDelta) { SetPosition(position() + worldDelta); }

    // Local point of this rect's space (origin at the pivot) to world and back.
    Vector2 TransformPoint(Vector2 local) const;
    Vector2 InverseTransformPoint(Vector2 world) const;
    // The rect's four world corners: bottom-left, bottom-right, top-right, top-left.
    void WorldCorners(Vector2 out[4]) const;
    // Whether a world point lies inside the rect (rotation and scale honoured).
    bool Contains(Vector2 world) const;

    // --- drawing only --------------------------------------------------------------------
    // Pixels this object and everything below it are drawn away from their place (screen
    // axes, y up). Positions, physics and pointer hits ignore it: a screen shake drawn with it
    // changes nothing that is played.
    Vector2 drawOffset() const { return m_drawOffset; }
    void SetDrawOffset(Vector2 offset) { m_drawOffset = offset; }

    // The parent's rect in the parent's local space (roots: the screen).
    Vector2 ParentRectMin() const;
    Vector2 ParentRectSize() const;

private:
    Vector2 AnchorReference() const;
    Vector2 WorldToParentSpace(Vector2 world) const;

    GameObject* m_owner;
    Vector2 m_anchorMin{0.5f, 0.5f};
    Vector2 m_anchorMax{0.5f, 0.5f};
    Vector2 m_pivot{0.5f, 0.5f};
    Vector2 m_anchoredPosition{};
    Vector2 m_sizeDelta{};
    float m_localZ = 0.0f;
    float m_localRotation = 0.0f;
    Vector3 m_localScale{1.0f, 1.0f, 1.0f};
    Vector2 m_drawOffset{};
};

}  // namespace engine
