/*
 * Copies a subtree in three passes joined by a CloneMap: objects first, then components, then the
 * references between them. The order matters: components need their target objects to exist, and a
 * reference can be redirected only when what it points to has been copied.
 */
#include "platform/ui/ObjectCloner.h"

#include <stdexcept>
#include <typeinfo>

#include "platform/scene/Scene.h"
#include "platform/ui/CloneMap.h"
#include "platform/ui/Cloneable.h"

namespace engine {

namespace {

std::unique_ptr<GameObject> CopyTree(Scene& scene, const GameObject& source, CloneMap& map) {
    std::unique_ptr<GameObject> copy = scene.CreateDetached(source.name());
    copy->SetTag(source.tag());
    copy->SetLayer(source.layer());
    copy->SetActive(source.activeSelf());
    const RectTransform& from = source.transform();
    RectTransform& to = copy->transform();
    to.SetAnchors(from.anchorMin(), from.anchorMax());
    to.SetPivot(from.pivot());
    to.SetAnchoredPosition(from.anchoredPosition());
    to.SetSizeDelta(from.sizeDelta());
    to.SetLocalRotation(from.localRotation());
    to.SetLocalScale(from.localScale());
    // Recorded for every object, since CopyComponents looks up each copy here and dereferences the
    // result unchecked.
    map.Add(source, *copy);
    for (std::size_t i = 0; i < source.childCount(); ++i) {
        scene.Adopt(CopyTree(scene, *source.child(i), map), copy.get());
    }
    return copy;
}

void CopyComponents(const GameObject& source, const CloneMap& map) {
    GameObject& copy = *map.CopyOf(source);
    for (std::size_t i = 0; i < source.componentCount(); ++i) {
        const Component& c = source.component(i);
        const auto* cloneable = dynamic_cast<const Cloneable*>(&c);
        if (!cloneable) {
            // Clone's unique_ptr still owns the partial tree, so it is destroyed as the exception
            // unwinds.
            throw std::logic_error("cannot copy object '" + source.name() + "': component " +
                                   typeid(c).name() + " is not copyable");
        }
        cloneable->CloneOnto(copy);
    }
    for (std::size_t i = 0; i < source.childCount(); ++i) CopyComponents(*source.child(i), map);
}

// Walks the copy, not the source. Until this pass a copied pointer, such as the image
// CopySelectableTo passes on, still names the source's object.
void Remap(GameObject& copy, const CloneMap& map) {
    for (std::size_t i = 0; i < copy.componentCount(); ++i) {
        if (auto* cloneable = dynamic_cast<Cloneable*>(&copy.component(i))) cloneable->RemapReferences(map);
    }
    for (std::size_t i = 0; i < copy.childCount(); ++i) Remap(*copy.child(i), map);
}

}  // namespace

std::unique_ptr<GameObject> ObjectCloner::Clone(Scene& scene, const GameObject& source) {
    CloneMap map;
    std::unique_ptr<GameObject> copy = CopyTree(scene, source, map);
    CopyComponents(source, map);
    Remap(*copy, map);
    return copy;
}

}  // namespace engine
