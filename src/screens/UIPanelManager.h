#pragma once
#include <functional>
#include <map>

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
    bool isShown(EUiId id) const { return dicShowUI.count(id) > 0; }

    void Load(const nlohmann::json& props, engine::LoadContext& ctx) override;

protected:
    void Awake() override;
    void Start() override;

private:
    void init();

    std::map<EUiId, UIBasePanel*> dicAllUI;
    std::map<EUiId, UIBasePanel*> dicShowUI;
    engine::GameObject* transUIRoot = nullptr;
    engine::GameObject* transUIRootKeepAbove = nullptr;
    engine::GameObject* transUIRootNormal = nullptr;
    std::vector<EUiId> m_hiddenScratch;
};

}  // namespace blockshot
