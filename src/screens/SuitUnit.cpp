#include "screens/SuitUnit.h"

#include <utility>

#include "core/GameDataManager.h"
#include "core/SuitData.h"
#include "core/UnlockInfo.h"
#include "platform/resources/Sprite.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "screens/ButtonSound.h"
#include "screens/ScreenLookup.h"
#include "screens/UIPanelManager.h"
#include "screens/UtilUI.h"
#include "screens/UISuitPanel.h"
#include "screens/UITipsPanel.h"

namespace blockshot {

namespace {
constexpr float kShooterIconScale = 0.7f;
constexpr float kBulletIconScale = 0.9f;
constexpr int kScreenDepth = 5;  // SuitUnit -> cell -> "Panel" -> "ScrollN" -> "Panel" -> screen
}  // namespace

void SuitUnit::Start() {
    engine::GameObject* screen = &gameObject();
    for (int i = 0; i < kScreenDepth && screen; ++i) screen = screen->parent();
    m_uiSuitPanel = screen ? screen->GetComponent<UISuitPanel>() : nullptr;
    m_myRect = &transform();
    engine::GameObject& self = gameObject();
    m_rect = FindComponentAt<engine::RectTransform>(self, "icon");
    m_img = FindComponentAt<engine::Image>(self, "icon");
    m_btn = FindComponentAt<engine::Button>(self, "Btn");
    m_clickSize = FindComponentAt<engine::RectTransform>(self, "Btn/Image");
    if (m_btn) m_btn->onClick.AddListener([this] { OnCellClick(); });
    SetRectSize();
    SetUI();
}

void SuitUnit::OnEnable() {
    if (m_btn) SetUI();
}

void SuitUnit::SetRectSize() {
    m_fWidth = scene().screenSize().x / kReferenceWidth;
    m_vecSize = kCellSize * m_fWidth;
    m_myRect->SetSize(m_vecSize);
    if (m_clickSize) {
        m_clickSize->SetSize(m_vecSize);
        m_clickSize->SetPosition(m_myRect->position());
    }
}

void SuitUnit::SetUI() {
    if (!m_suitData) return;
    if (m_img) UtilUI::ShowIcon(*m_img, GetSprite());
    if (m_rect) {
        const float scale = m_suitData->type == SuitType::equip ? kShooterIconScale : kBulletIconScale;
        m_rect->SetSize(engine::Vector2{m_suitData->width * m_fWidth, m_suitData->height * m_fWidth} * scale);
    }
    SetBtn();
}

void SuitUnit::SetBtn() {
    if (!m_suitData) return;
    engine::GameObject* locked = Marker("2");
    if (!m_suitData->deblocking) {
        if (locked) locked->SetActive(true);
        return;
    }
    if (locked) locked->SetActive(false);
    if (engine::GameObject* worn = Marker("1")) worn->SetActive(m_suitData->dressing);
}

const engine::Sprite* SuitUnit::GetSprite() const {
    const GameDataManager* data = GameDataManager::Instance();
    if (!data || !m_suitData) return nullptr;
    for (const engine::Sprite* sprite : data->m_spritesSuit) {
        if (sprite && sprite->name() == m_suitData->name) return sprite;
    }
    return nullptr;
}

void SuitUnit::OnCellClick() {
    PlayButtonSound();
    if (!m_suitData) return;
    if (!m_suitData->deblocking) {
        OpenUnlockTips();
        return;
    }
    // The worn marker is the button's first child.
    if (m_btn->gameObject().childCount() > 0) m_btn->gameObject().child(0)->SetActive(true);
    m_suitData->dressing = true;
    if (m_uiSuitPanel) m_uiSuitPanel->UpdateSuit(*m_suitData);
}

void SuitUnit::OpenUnlockTips() {
    UnlockInfo info;
    info.name = m_suitData->name;
    info.icon = GetSprite();
    info.size = engine::Vector2{m_suitData->width * m_fWidth, m_suitData->height * m_fWidth};
    info.type = m_suitData->unlockType;
    info.progress = m_suitData->progress;
    info.data = m_suitData->data;
    UITipsPanel::m_unlockInfo = std::move(info);
    UITipsPanel::m_suitUnit = this;
    UIPanelManager::Instance()->showUI(EUiId::ID_TipsPanel);
}

engine::GameObject* SuitUnit::Marker(const char* name) const {
    return m_btn ? m_btn->gameObject().Find(name) : nullptr;
}

}  // namespace blockshot
