#pragma once
#include <optional>

#include "platform/resources/ComponentProps.h"
#include "platform/resources/PropsReader.h"
#include <array>
#include <functional>

#include "screens/SingletonMono.h"
#include "screens/UIBasePanel.h"
#include "screens/UITypes.h"

namespace blockshot {

// Loads screens on demand, keeps every loaded screen, tracks the shown ones and applies each
// screen's show mode. Lives on the UI root, beside the canvas scaler; its two layer nodes
// "UIRootKeepAbove" and "UIRootNormal" are children of that object.
class UIPanelManager : public SingletonMono<UIPanelManager> {
public:
    void showUI(EUiId id);
    void hideUI(EUiId id, const std::function<void()>& a = nullptr);
    void hideAllUI(bool isHideAbove);
    void UpdateOtherUIState(UIBasePanel& ui);
    void delUI(EUiId id);
    UIBasePanel* getUI(EUiId id) const;
    engine::GameObject* getUIRoot(const UIBasePanel& ui) const;
    bool isShown(EUiId id) const { return At(dicShowUI, id) != nullptr; }
    // The screen's node once built: loaded, or built ahead and asleep until its first show (no
    // hook of it has run). None if neither. For what dresses a screen before it first shows.
    engine::GameObject* builtScreen(EUiId id) const;

    struct Props : engine::ComponentProps {
        std::optional<std::string> uiRoot;  // node path; none: the manager's own node
    };
    static Props Define(const engine::PropsReader& reader);
    void Load(const engine::ComponentProps& props, engine::LoadContext& ctx) override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    // Screens by id, walked in id order. A fixed table rather than a map, so showing and
    // hiding screens never allocates.
    using ScreenSlots = std::array<UIBasePanel*, kScreenIdCount>;
    static UIBasePanel* At(const ScreenSlots& slots, EUiId id);

    void init();
    // Builds the screen asleep under a hidden node (no hook of it runs) and names what it can
    // show to the renderer, so its first show only wakes it and finds its copies made.
    void prepareUI(EUiId id);
    // The screen's prepared node, taken out from under the hidden node; none if not prepared.
    engine::GameObject* takePrepared(EUiId id);

    ScreenSlots dicAllUI{};
    ScreenSlots dicShowUI{};
    std::array<engine::GameObject*, kScreenIdCount> m_prepared{};
    engine::GameObject* m_preparedRoot = nullptr;  // hidden, laid out as the normal layer
    int m_framesSeen = 0;
    engine::GameObject* transUIRoot = nullptr;
    engine::GameObject* transUIRootKeepAbove = nullptr;
    engine::GameObject* transUIRootNormal = nullptr;
};

}  // namespace blockshot
