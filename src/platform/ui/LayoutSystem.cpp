/*
 * Refills the kept list from the scene, then hands one canvas scale to every active, enabled
 * group.
 */
#include "platform/ui/LayoutSystem.h"

#include "platform/scene/Scene.h"
#include "platform/ui/LayoutGroup.h"

namespace engine {

void LayoutSystem::Apply(Scene& scene) {
    m_groups.clear();
    scene.FindObjectsOfType(m_groups);
    const float scale = scene.canvasScale();
    for (LayoutGroup* group : m_groups) {
        if (group->isActiveAndEnabled()) group->PlaceChildren(scale);
    }
}

}  // namespace engine
