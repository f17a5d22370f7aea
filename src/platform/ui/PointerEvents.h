#pragma once
#include "platform/scene/Math.h"

namespace engine {

class RectTransform;

enum class PointerKind { Down, Move, Up };

// Raw pointer input as the backend (or a test harness) queues it: logical screen pixels, y up.
struct PointerInput {
    PointerKind kind = PointerKind::Down;
    Vector2 position;
    int pointerId = 0;
};

// What a handler receives.
struct PointerEventData {
    Vector2 position;       // now, screen pixels
    Vector2 pressPosition;  // where the pointer went down
    Vector2 delta;          // travel since the previous event of this pointer
    int pointerId = 0;
};

// Handlers: components that opt in to pointer events by deriving from these.
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& event) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& event) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& event) = 0;
};

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& event) = 0;
};

// A screen point on the plane of `rect`. On this canvas world points are screen pixels, so the
// point keeps its x and y and takes the rect's z. Always succeeds.
bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screen, Vector3& out);

}  // namespace engine
