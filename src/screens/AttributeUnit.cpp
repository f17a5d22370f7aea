#include "screens/AttributeUnit.h"

#include <string>

#include "core/AttributeData.h"
#include "core/GameDataManager.h"
#include "core/Saturating.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "screens/AttributeEffect.h"
#include "screens/ButtonSound.h"
#include "screens/ScreenLookup.h"
#include "screens/UIAttributePanel.h"

namespace blockshot {

void AttributeUnit::Start() {
    // row -> "Attributes" -> "Panel" -> the screen's root
    engine::GameObject* row = &gameObject();
    engine::GameObject* screen = row->parent() && row->parent()->parent() ? row->parent()->parent()->parent() : nullptr;
    m_uiAttributePanel = screen ? screen->GetComponent<UIAttributePanel>() : nullptr;
    m_textName = FindComponentAt<engine::Text>(*row, "Data/Text");
    m_textLevel = FindComponentAt<engine::Text>(*row, "Data/Level");
    m_textExpend = FindComponentAt<engine::Text>(*row, "BtnUp/Cost");
    m_textEffect = FindComponentAt<engine::Text>(*row, "Effect");
    m_btnExpend = FindComponentAt<engine::Button>(*row, "BtnUp");
    if (m_btnExpend) m_btnExpend->onClick.AddListener([this] { OnUpgradeClick(); });
    SetUI();
    if (m_uiAttributePanel) m_uiAttributePanel->SetBtn();
}

void AttributeUnit::OnEnable() {
    if (m_btnExpend) SetUI();
}

void AttributeUnit::SetUI() {
    if (!m_attributeData) return;
    if (m_textName) m_textName->SetText(m_attributeData->name);
    if (m_textLevel) m_textLevel->SetText(std::to_string(m_attributeData->level));
    if (m_textExpend) m_textExpend->SetText(GameDataManager::StringSimple(m_attributeData->expend));
    if (m_textEffect) m_textEffect->SetText(AttributeEffect(*m_attributeData));
}

void AttributeUnit::OnUpgradeClick() {
    if (!m_attributeData) return;
    AttributeData& attribute = *m_attributeData;
    float& total = GameDataManager::Instance()->m_playerData.m_fGrossScore;
    // A stale button (the total dropped since it was refreshed) buys nothing, silently.
    if (attribute.expend > total || !HasNextLevel(attribute)) return;
    PlayButtonSound();
    total = total - attribute.expend;
    attribute.level = attribute.level + 1;
    attribute.expend = SaturatingAdd(attribute.expend, attribute.expend * attribute.expendCoefficient);
    SetUI();
    if (m_uiAttributePanel) m_uiAttributePanel->SetBtn();
}

}  // namespace blockshot
