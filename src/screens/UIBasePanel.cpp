#include "screens/UIBasePanel.h"

#include "platform/scene/GameObject.h"
#include "screens/UIPanelManager.h"

namespace blockshot {

void UIBasePanel::Awake() {
    m_thisTrans = &gameObject();
    OnInit();
}

void UIBasePanel::show() {
    gameObject().SetActive(true);
    OnShow(nullptr);
}

void UIBasePanel::hide(const std::function<void()>& a) {
    OnHide();
    gameObject().SetActive(false);
    if (a) a();
}

void UIBasePanel::setHide() {
    gameObject().SetActive(false);
    if (UIPanelManager* manager = UIPanelManager::Instance()) manager->delUI(id);
}

}  // namespace blockshot
