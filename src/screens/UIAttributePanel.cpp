#include "screens/UIAttributePanel.h"

#include "core/GameDataManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "pool/PoolManager.h"
#include "screens/AttributeUnit.h"
#include "screens/ButtonSound.h"
#include "screens/ScreenLookup.h"
#include "screens/UIPanelManager.h"

namespace blockshot {

void UIAttributePanel::OnInit() {
    id = EUiId::ID_AttributePanel;
    showMode = EUIShowMode::doNothing;
    engine::GameObject& root = gameObject();
    m_Score = FindComponentAt<engine::Text>(root, "Panel/Score");
    m_btnClose = FindComponentAt<engine::Button>(root, "Panel/Close");
    if (m_btnClose) m_btnClose->onClick.AddListener([this] { OnCloseClick(); });
    m_transAttribute = root.Find("Panel/Attributes");
    BuildRows();
}

void UIAttributePanel::BuildRows() {
    GameDataManager& data = *GameDataManager::Instance();
    PoolManager* pool = PoolManager::Instacne();
    if (!m_transAttribute || !pool) return;
    for (AttributeData& attribute : data.m_listAttributeData) {
        engine::GameObject* row = pool->GetGameObject(kRowPoolKey, data.m_pfbAttribute);
        if (!row) continue;
        // Kept in place: the container's layout group puts the rows where they belong.
        row->SetParent(m_transAttribute, true);
        if (AttributeUnit* unit = row->GetComponent<AttributeUnit>()) unit->m_attributeData = &attribute;
    }
    // The rows are the container's children. While the screen is being created its subtree is
    // not marked active yet, so the active rows are picked by their own flag.
    m_attributeUnits.clear();
    for (std::size_t i = 0; i < m_transAttribute->childCount(); ++i) {
        engine::GameObject& row = *m_transAttribute->child(i);
        if (!row.activeSelf()) continue;
        if (AttributeUnit* unit = row.GetComponent<AttributeUnit>()) m_attributeUnits.push_back(unit);
    }
}

void UIAttributePanel::OnEnable() {
    // On the first show the rows have not had their first frame; each refreshes the buttons
    // itself when it starts.
    ShowTotal();
    SetBtn();
}

void UIAttributePanel::SetBtn() {
    GameDataManager& data = *GameDataManager::Instance();
    const float total = data.m_playerData.m_fGrossScore;
    const std::vector<AttributeData>& attributes = data.m_listAttributeData;
    for (std::size_t i = 0; i < attributes.size() && i < m_attributeUnits.size(); ++i) {
        if (engine::Button* button = m_attributeUnits[i]->m_btnExpend) {
            button->SetInteractable(attributes[i].expend <= total && HasNextLevel(attributes[i]));
        }
    }
    ShowTotal();
    data.InitAttribute();
}

void UIAttributePanel::OnCloseClick() {
    PlayButtonSound();
    UIPanelManager::Instance()->hideUI(EUiId::ID_AttributePanel);
    GameDataManager::Instance()->Save();
}

void UIAttributePanel::ShowTotal() {
    if (m_Score) m_Score->SetText(GameDataManager::StringSimple(GameDataManager::Instance()->m_playerData.m_fGrossScore));
}

}  // namespace blockshot
