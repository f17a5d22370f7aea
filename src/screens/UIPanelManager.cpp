#include "screens/UIPanelManager.h"

#include <nlohmann/json.hpp>

#include "platform/device/Device.h"
#include "platform/resources/LoadContext.h"
#include "platform/resources/PropsReader.h"
#include "platform/resources/ResourceStore.h"
#include "platform/resources/TemplateLoader.h"
#include "platform/scene/Scene.h"
#include "platform/ui/CanvasScaler.h"
#include "screens/UIPath.h"
#include "screens/UtilUI.h"

namespace blockshot {

UIPanelManager::Props UIPanelManager::Define(const engine::PropsReader& reader) {
    Props props;
    props.uiRoot = reader.String("uiRoot");
    return props;
}

void UIPanelManager::Load(const engine::ComponentProps& authored, engine::LoadContext& ctx) {
    // The scene names the UI root; without it the manager's own node is the root.
    if (const auto& uiRoot = static_cast<const Props&>(authored).uiRoot) transUIRoot = &ctx.Node(*uiRoot);
}

void UIPanelManager::Awake() {
    SingletonMono<UIPanelManager>::Awake();
    if (!transUIRoot) transUIRoot = &gameObject();
    init();
}

void UIPanelManager::init() {
    dicAllUI.fill(nullptr);
    dicShowUI.fill(nullptr);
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

UIBasePanel* UIPanelManager::At(const ScreenSlots& slots, EUiId id) {
    const auto index = static_cast<std::size_t>(id);
    return index < slots.size() ? slots[index] : nullptr;
}

void UIPanelManager::Start() {
    // Landscape screens scale the canvas by height, portrait phones by width.
    const engine::Vector2 screen = scene().screenSize();
    const float aspect = screen.x / screen.y;
    if (auto* scaler = GetComponent<engine::CanvasScaler>()) scaler->SetMatchWidthOrHeight(aspect >= 1.5f ? 1.0f : 0.0f);
}

void UIPanelManager::showUI(EUiId id) {
    if (isShown(id)) return;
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
    // Only ids with a screen path get this far, and every one of them has a slot.
    dicAllUI[static_cast<std::size_t>(id)] = ui;
    dicShowUI[static_cast<std::size_t>(id)] = ui;
    ui->show();
}

void UIPanelManager::hideUI(EUiId id, const std::function<void()>& a) {
    UIBasePanel* shown = At(dicShowUI, id);
    if (!shown) return;
    // The completion runs (at the end of hide) before the id leaves the shown set, so a
    // showUI of the same id from inside it is ignored and the screen ends hidden.
    shown->hide(a);
    dicShowUI[static_cast<std::size_t>(id)] = nullptr;
    const UIBasePanel* all = At(dicAllUI, id);
    if (!all || all->showMode != EUIShowMode::hideAll) return;
    for (std::size_t key = 0; key < dicAllUI.size(); ++key) {
        UIBasePanel* panel = dicAllUI[key];
        if (!panel || !panel->IsKeepAbove()) continue;
        dicShowUI[key] = panel;
        panel->show();
    }
}

void UIPanelManager::hideAllUI(bool isHideAbove) {
    for (UIBasePanel*& panel : dicShowUI) {
        if (!panel || (!isHideAbove && panel->IsKeepAbove())) continue;
        panel->hide(nullptr);
        panel = nullptr;
    }
}

void UIPanelManager::UpdateOtherUIState(UIBasePanel& ui) {
    switch (ui.showMode) {
        case EUIShowMode::hideAllOutAbove: hideAllUI(false); break;
        case EUIShowMode::hideAll: hideAllUI(true); break;
        case EUIShowMode::doNothing: break;
    }
}

void UIPanelManager::delUI(EUiId id) {
    const auto index = static_cast<std::size_t>(id);
    if (index < dicShowUI.size()) dicShowUI[index] = nullptr;
}

UIBasePanel* UIPanelManager::getUI(EUiId id) const { return At(dicAllUI, id); }

engine::GameObject* UIPanelManager::getUIRoot(const UIBasePanel& ui) const {
    return ui.IsKeepAbove() ? transUIRootKeepAbove : transUIRootNormal;
}

}  // namespace blockshot
