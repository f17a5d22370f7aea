/*
 * Only the rect's z is read, so a point outside its bounds converts just the same.
 */
#include "platform/ui/PointerEvents.h"

#include "platform/scene/RectTransform.h"

namespace engine {

bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screen, Vector3& out) {
    out = Vector3{screen, rect.position().z};
    return true;
}

}  // namespace engine
