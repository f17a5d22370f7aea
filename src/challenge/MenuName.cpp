#include "challenge/MenuName.h"

#include "audio/DravikDropdown.h"
#include "challenge/BoardPanel.h"
#include "challenge/NameEntry.h"
#include "desktop/DesktopShell.h"
#include "platform/resources/ResourceStore.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiBuilder.h"
#include "screens/ButtonSound.h"

namespace blockshot {

namespace {
// Design units: the row NAME adds beneath the switches, and the button in it.
constexpr float kRowHeight = 100.0f;
constexpr engine::Vector2 kButtonSize{230.0f, 80.0f};
constexpr float kButtonLift = 18.0f;
}  // namespace

MenuName& MenuName::Attach(engine::GameObject& mainScreen, DesktopShell& shell, BoardPanel* board) {
    auto& menuName = mainScreen.AddComponent<MenuName>();
    menuName.m_shell = &shell;
    menuName.m_board = board;
    auto* settings = mainScreen.GetComponentInChildren<DravikDropdown>(true);
    engine::GameObject* list = settings ? settings->gameObject().Find(engine::Dropdown::kListPath) : nullptr;
    if (!list) return menuName;
    engine::Scene& scene = mainScreen.scene();
    // The list hangs from its top edge: it grows downwards, the switches staying where they are.
    engine::RectTransform& rect = list->transform();
    rect.SetSizeDelta(rect.sizeDelta() + engine::Vector2{0.0f, kRowHeight * scene.canvasScale()});
    engine::GameObject& node = engine::UiBuilder::AddChild(scene, *list, "Name", {0.5f, 0.0f}, {0.0f, kButtonLift}, kButtonSize);
    engine::Image& image = node.AddComponent<engine::Image>();
    if (engine::ResourceStore* store = scene.services().resources) image.SetSprite(store->LoadSprite("button"));
    engine::UiBuilder::AddLabel(engine::UiBuilder::AddFill(scene, node, "Label"), "NAME", 36.0f, scene.canvasScale());
    node.AddComponent<engine::Button>().onClick.AddListener([&menuName] {
        PlayButtonSound();
        menuName.Open();
    });
    return menuName;
}

void MenuName::Open() {
    if (!m_entry) {
        m_entry = &NameEntry::Build(scene(), [this](const std::string& name) { Chosen(name); }, [] {});
    }
    m_entry->OpenOn(*m_shell);
}

void MenuName::Chosen(const std::string& name) {
    m_shell->settings().playerName = name;
    m_shell->SaveSettings();
    if (m_board) m_board->Ask();
}

}  // namespace blockshot
