#include "screens/UtilUI.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"

namespace blockshot {

void UtilUI::addChildToParent(engine::GameObject& parent, engine::GameObject& child) {
    child.SetParent(&parent, false);
    engine::RectTransform& t = child.transform();
    t.SetLocalPosition({0.0f, 0.0f, 0.0f});
    t.SetLocalScale({1.0f, 1.0f, 1.0f});
    t.SetLocalRotation(0.0f);
}

engine::GameObject* UtilUI::findChild(engine::GameObject& goParent, std::string_view childName) {
    if (engine::GameObject* direct = goParent.Find(childName)) return direct;
    for (std::size_t i = 0; i < goParent.childCount(); ++i) {
        if (engine::GameObject* found = findChild(*goParent.child(i), childName)) return found;
    }
    return nullptr;
}

void UtilUI::ShowIcon(engine::Image& icon, const engine::Sprite* sprite) {
    icon.SetSprite(sprite);
    icon.SetEnabled(sprite != nullptr);
}

}  // namespace blockshot
