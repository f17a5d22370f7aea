#include "screens/UIPanelManager.h"

#include <nlohmann/json.hpp>

#include <utility>

#include "platform/device/Device.h"
#include "platform/resources/LoadContext.h"
#include "platform/resources/PropsReader.h"
#include "platform/resources/ResourceStore.h"
#include "platform/resources/TemplateLoader.h"
#include "platform/scene/Scene.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/DrawAhead.h"
#include "screens/ScreenLooks.h"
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
    // Room for every screen, so a first show never grows its layer's list.
    for (engine::GameObject* layer : {transUIRootKeepAbove, transUIRootNormal}) {
        if (layer) layer->ReserveChildren(kScreenIdCount);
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

void UIPanelManager::Update() {
    // The screens of a first run are built while the menu shows, after its first frame so as
    // not to delay that. Their order of events is untouched: each still wakes at its first show.
    if (++m_framesSeen != 2) return;
    for (EUiId id : {EUiId::ID_GamePanel, EUiId::ID_EndPanel}) prepareUI(id);
}

void UIPanelManager::prepareUI(EUiId id) {
    if (getUI(id) || m_prepared[static_cast<std::size_t>(id)] || !transUIRootNormal) return;
    engine::ResourceStore* resources = scene().services().resources;
    const std::string& path = UIPath::getUiIdPath(id);
    // A missing screen is told of at its first show, as ever.
    const engine::Template* tpl = resources && !path.empty() ? resources->LoadTemplate(path) : nullptr;
    if (!tpl) return;
    if (!m_preparedRoot) {
        m_preparedRoot = &scene().CreateObject("UIRootPrepared", transUIRoot);
        m_preparedRoot->SetActive(false);
        const engine::RectTransform& layer = transUIRootNormal->transform();
        engine::RectTransform& rect = m_preparedRoot->transform();
        rect.SetAnchors(layer.anchorMin(), layer.anchorMax());
        rect.SetPivot(layer.pivot());
        rect.SetSizeDelta(layer.sizeDelta());
        rect.SetAnchoredPosition(layer.anchoredPosition());
    }
    // Under a hidden parent the screen stays asleep: no creation hook, no OnEnable.
    engine::GameObject& instance = engine::Instantiate(scene(), *tpl, m_preparedRoot);
    m_prepared[static_cast<std::size_t>(id)] = &instance;
    if (engine::DrawAhead* ahead = scene().services().drawAhead) NameScreenLooksAhead(*ahead, instance);
}

engine::GameObject* UIPanelManager::takePrepared(EUiId id) {
    const auto index = static_cast<std::size_t>(id);
    if (index >= m_prepared.size() || !m_prepared[index]) return nullptr;
    engine::GameObject* instance = std::exchange(m_prepared[index], nullptr);
    // A root of the scene wakes as a new instance of its template does.
    instance->SetParent(nullptr, false);
    return instance;
}

void UIPanelManager::showUI(EUiId id) {
    if (isShown(id)) return;
    UIBasePanel* ui = getUI(id);
    if (!ui) {
        engine::GameObject* instance = takePrepared(id);
        if (!instance) {
            const std::string& path = UIPath::getUiIdPath(id);
            if (path.empty()) return;
            engine::ResourceStore* resources = scene().services().resources;
            const engine::Template* tpl = resources ? resources->LoadTemplate(path) : nullptr;
            if (!tpl) {
                if (engine::Device* device = scene().services().device) device->Log("资源" + path + "不存在");
                return;
            }
            instance = &engine::Instantiate(scene(), *tpl);
        }
        // Templates are stored active: the screen's creation hook (OnInit) has run by now, so
        // its id and show mode are known.
        ui = instance->GetComponent<UIBasePanel>();
        if (!ui) return;
        engine::GameObject* layer = getUIRoot(*ui);
        if (layer) UtilUI::addChildToParent(*layer, *instance);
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

engine::GameObject* UIPanelManager::builtScreen(EUiId id) const {
    if (const UIBasePanel* loaded = getUI(id)) return &loaded->gameObject();
    const auto index = static_cast<std::size_t>(id);
    return index < m_prepared.size() ? m_prepared[index] : nullptr;
}

engine::GameObject* UIPanelManager::getUIRoot(const UIBasePanel& ui) const {
    return ui.IsKeepAbove() ? transUIRootKeepAbove : transUIRootNormal;
}

}  // namespace blockshot
