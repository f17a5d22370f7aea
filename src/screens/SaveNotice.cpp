#include "screens/SaveNotice.h"

#include "core/GameDataManager.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Text.h"

namespace blockshot {

void SaveNotice::Awake() {
    m_panel = gameObject().Find("Panel");
    if (engine::GameObject* reason = gameObject().Find("Panel/Reason")) m_reason = reason->GetComponent<engine::Text>();
    if (m_panel) m_panel->SetActive(false);
}

void SaveNotice::Update() {
    GameDataManager* data = GameDataManager::Instance();
    if (!data || !m_panel) return;
    const SaveSlot& slot = data->saveSlot();
    if (slot.problemVersion() == m_shownVersion) return;
    m_shownVersion = slot.problemVersion();
    if (m_reason) m_reason->SetText(slot.problem());
    m_panel->SetActive(!slot.problem().empty());
}

}  // namespace blockshot
