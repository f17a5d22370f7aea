#include "feedback/RunRecords.h"

#include "core/GameDataManager.h"
#include "desktop/DesktopShell.h"
#include "feedback/ScreenRecords.h"
#include "platform/scene/Scene.h"
#include "screens/UIPanelManager.h"

namespace blockshot {

RunRecords& RunRecords::Attach(engine::GameObject& host, DesktopShell& shell, std::string moveHint) {
    auto& records = host.AddComponent<RunRecords>();
    records.m_shell = &shell;
    records.m_moveHint = std::move(moveHint);
    records.Subscribe();
    return records;
}

RunRecords* RunRecords::In(const engine::Scene& scene) { return scene.FindObjectOfType<RunRecords>(); }

float RunRecords::best() const { return m_shell->settings().bestScore; }
float RunRecords::last() const { return m_shell->settings().lastScore; }
bool RunRecords::hintShown() const { return m_shell->settings().hintShown; }

void RunRecords::MarkHintShown() {
    if (hintShown()) return;
    m_shell->settings().hintShown = true;
    m_shell->SaveSettings();
}

void RunRecords::Subscribe() {
    if (m_listener >= 0) return;
    GameDataManager* data = GameDataManager::Instance();
    if (!data) return;
    m_listener = data->onRunBanked.AddListener([this](float score) { Banked(score); });
}

void RunRecords::AttachToScreens() {
    if (m_onMainScreen && m_onEndScreen) return;
    UIPanelManager* screens = UIPanelManager::Instance();
    if (!screens) return;
    // Screens are built once and kept: each is found once, the end screen while it is built
    // ahead if it is, so its first show builds nothing more.
    if (!m_onMainScreen) {
        if (UIBasePanel* main = screens->getUI(EUiId::ID_MainPanel)) m_onMainScreen = &ScreenRecords::AttachToMainScreen(main->gameObject(), *this);
    }
    if (!m_onEndScreen) {
        if (engine::GameObject* end = screens->builtScreen(EUiId::ID_EndPanel)) m_onEndScreen = &ScreenRecords::AttachToEndScreen(*end, *this);
    }
}

void RunRecords::Update() {
    Subscribe();
    AttachToScreens();
    // A new run puts the last one's "NEW BEST" away.
    const GameDataManager* data = GameDataManager::Instance();
    if (data && data->m_bRunOpen) m_lastRunWasBest = false;
}

void RunRecords::Banked(float score) {
    m_lastRunWasBest = Beats(score);
    m_shell->RecordRun(score);
}

void RunRecords::OnDestroy() {
    if (GameDataManager* data = GameDataManager::Instance(); data && m_listener >= 0) data->onRunBanked.RemoveListener(m_listener);
    m_listener = -1;
}

}  // namespace blockshot
