#include "screens/UIPanelManager.h"

#include <nlohmann/json.hpp>

#include "platform/device/Device.h"
#include "platform/resources/LoadContext.h"
#include "platform/resources/ResourceStore.h"
#include "platform/resources/TemplateLoader.h"
#include "platform/scene/Scene.h"
#include "platform/ui/CanvasScaler.h"
#include "screens/UIPath.h"
#include "screens/UtilUI.h"

namespace blockshot {

void UIPanelManager::Load(const nlohmann::json& props, engine::LoadContext& ctx) {
    // The scene names the UI root; without it the manager's own node is the root.
    if (props.contains("uiRoot")) transUIRoot = &ctx.Node(props.at("uiRoot").get<std::string>());
}

void UIPanelManager::Awake() {
    SingletonMono<UIPanelManager>::Awake();
    if (!transUIRoot) transUIRoot = &gameObject();
    init();
}

void UIPanelManager::init() {
    dicAllUI.clear();
    dicShowUI.clear();
    if (!transUIRootKeepAbove) {
        transUIRootKeepAbove = gameObject().Find("UIRootKeepAbove");
        if (transUIRootKeepAbove) UtilUI::addChildToParent(*transUIRoot, *transUIRootKeepAbove);
    }
    if (!transUIRootNormal) {
        transUIRootNormal = gameObject().Find("UIRootNormal");
        if (transUIRootNormal) UtilUI::addChildToParent(*transUIRoot, *transUIRootNormal);
    }
    showUI(EUiId::ID_MainPanel);
}

void UIPanelManager::Start() {
    // Landscape screens scale the canvas by height, portrait phones by width.
    const engine::Vector2 screen = scene().screenSize();
    const float aspect = screen.x / screen.y;
    if (auto* scaler = GetComponent<engine::CanvasScaler>()) scaler->SetMatchWidthOrHeight(aspect >= 1.5f ? 1.0f : 0.0f);
}

void UIPanelManager::showUI(EUiId id) {
    if (dicShowUI.count(id)) return;
    UIBasePanel* ui = getUI(id);
    if (!ui) {
        const std::string& path = UIPath::getUiIdPath(id);
        if (path.empty()) return;
        engine::ResourceStore* resources = scene().services().resources;
        const engine::Template* tpl = resources ? resources->LoadTemplate(path) : nullptr;
        if (!tpl) {
            if (engine::Device* device = scene().services().device) device->Log("资源" + path + "不存在");
            return;
        }
        // Templates are stored active: the screen's creation hook (OnInit) has run when this
        // returns, so its id and show mode are known.
        engine::GameObject& instance = engine::Instantiate(scene(), *tpl);
        ui = instance.GetComponent<UIBasePanel>();
        if (!ui) return;
        engine::GameObject* layer = getUIRoot(*ui);
        if (layer) UtilUI::addChildToParent(*layer, instance);
    }
    // The new screen is not in the shown set yet, so its own show mode never hides it.
    UpdateOtherUIState(*ui);
    dicAllUI[id] = ui;
    dicShowUI[id] = ui;
    ui->show();
}

void UIPanelManager::hideUI(EUiId id, const std::function<void()>& a) {
    auto it = dicShowUI.find(id);
    if (it == dicShowUI.end()) return;
    if (a) {
        // The completion runs before the id leaves the shown set, so a showUI of the same id
        // from inside it is ignored and the screen ends hidden.
        it->second->hide([this, id, &a] {
            a();
            dicShowUI.erase(id);
        });
    } else {
        it->second->hide(nullptr);
        dicShowUI.erase(id);
    }
    auto all = dicAllUI.find(id);
    if (all == dicAllUI.end() || all->second->showMode != EUIShowMode::hideAll) return;
    for (auto& [key, panel] : dicAllUI) {
        if (!panel->IsKeepAbove()) continue;
        dicShowUI[key] = panel;
        panel->show();
    }
}

void UIPanelManager::hideAllUI(bool isHideAbove) {
    if (isHideAbove) {
        for (auto& [key, panel] : dicShowUI) panel->hide(nullptr);
        dicShowUI.clear();
        return;
    }
    m_hiddenScratch.clear();
    for (auto& [key, panel] : dicShowUI) {
        if (panel->IsKeepAbove()) continue;
        panel->hide(nullptr);
        m_hiddenScratch.push_back(key);
    }
    for (EUiId key : m_hiddenScratch) dicShowUI.erase(key);
}

void UIPanelManager::UpdateOtherUIState(UIBasePanel& ui) {
    switch (ui.showMode) {
        case EUIShowMode::hideAllOutAbove: hideAllUI(false); break;
        case EUIShowMode::hideAll: hideAllUI(true); break;
        case EUIShowMode::doNothing: break;
    }
}

void UIPanelManager::delUI(EUiId id) { dicShowUI.erase(id); }

UIBasePanel* UIPanelManager::getUI(EUiId id) const {
    auto it = dicAllUI.find(id);
    return it == dicAllUI.end() ? nullptr : it->second;
}

engine::GameObject* UIPanelManager::getUIRoot(const UIBasePanel& ui) const {
    return ui.IsKeepAbove() ? transUIRootKeepAbove : transUIRootNormal;
}

}  // namespace blockshot
