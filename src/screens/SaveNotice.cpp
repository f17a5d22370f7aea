#include "screens/SaveNotice.h"

#include "core/GameDataManager.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Text.h"

namespace blockshot {

void SaveNotice::Awake() {
    m_panel = gameObject().Find("Panel");
    if (engine::GameObject* reason = gameObject().Find("Panel/Reason")) m_reason = reason->GetComponent<engine::Text>();
    if (engine::GameObject* title = gameObject().Find("Panel/Title")) m_title = title->GetComponent<engine::Text>();
    if (m_title) m_problemTitle = m_title->text();
    if (m_panel) m_panel->SetActive(false);
}

void SaveNotice::SetStandingNotice(std::string title, std::string text) {
    m_standingTitle = std::move(title);
    m_standing = std::move(text);
    GameDataManager* data = GameDataManager::Instance();
    Show(data ? data->saveSlot().problem() : std::string());
}

void SaveNotice::Update() {
    GameDataManager* data = GameDataManager::Instance();
    if (!data || !m_panel) return;
    const SaveSlot& slot = data->saveSlot();
    if (slot.problemVersion() == m_shownVersion) return;
    m_shownVersion = slot.problemVersion();
    Show(slot.problem());
}

void SaveNotice::Show(const std::string& problem) {
    if (!m_panel) return;
    const std::string& text = problem.empty() ? m_standing : problem;
    if (m_title) m_title->SetText(problem.empty() ? m_standingTitle : m_problemTitle);
    if (m_reason) m_reason->SetText(text);
    m_panel->SetActive(!text.empty());
}

}  // namespace blockshot
