#include "feedback/RunHud.h"

#include <algorithm>
#include <string>

#include "core/Define.h"
#include "core/GameDataManager.h"
#include "feedback/RunRecords.h"
#include "gameplay/BulletMove.h"
#include "gameplay/PlayerMove.h"
#include "platform/resources/ResourceStore.h"
#include "platform/resources/Sprite.h"
#include "platform/scene/Scene.h"
#include "platform/ui/DrawAhead.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace blockshot {

namespace {

constexpr engine::Color kGold{1.0f, 0.84f, 0.25f, 1.0f};
constexpr engine::Color kCaption{0.62f, 0.7f, 0.92f, 1.0f};
constexpr engine::Color kWhite = engine::Color::White();
constexpr float kSlotStep = 56.0f;  // design units between two slots' centres

enum SlotIndex { kAttack, kSpeed, kMore, kShipSuit, kShotSuit };

}  // namespace

void RunHud::Start() {
    m_records = RunRecords::In(scene());
    engine::GameObject* panel = gameObject().parent();
    engine::GameObject* player = panel ? panel->Find("Game/Player") : nullptr;
    m_ship = player ? player->GetComponentInChildren<PlayerMove>(true) : nullptr;
    if (engine::GameObject* best = gameObject().Find("Best")) m_best = best->GetComponent<engine::Text>();
    if (engine::GameObject* caption = gameObject().Find("BestCaption")) m_bestCaption = caption->GetComponent<engine::Text>();
    engine::GameObject* timers = gameObject().Find("Timers");
    for (int i = 0; i < kSlotCount && timers; ++i) {
        Slot& slot = m_slots[static_cast<std::size_t>(i)];
        slot.node = timers->Find(std::to_string(i));
        if (!slot.node) continue;
        if (engine::GameObject* icon = slot.node->Find("Icon")) {
            slot.icon = icon->GetComponent<engine::Image>();
            slot.iconBox = icon->transform().size();
            slot.iconTop = icon->transform().anchoredPosition();
        }
        if (engine::GameObject* fill = slot.node->Find("Bar/Fill")) {
            slot.fill = &fill->transform();
            slot.fullWidth = slot.fill->size().x;
        }
        slot.node->SetActive(false);
    }
    m_powerUpSprites = PowerUpSprites();
    // Named already when the screen was built ahead; a screen built at its first show names them now.
    if (engine::DrawAhead* ahead = scene().services().drawAhead) NameIconsAhead(*ahead);
    ShowBest();
    ShowTimers();
}

void RunHud::Update() {
    ShowBest();
    ShowTimers();
}

void RunHud::ShowBest() {
    if (!m_best) return;
    // Before any run has scored there is no best to show or beat: the plate keeps the score alone.
    const bool standing = m_records && m_records->hasBest();
    if (m_best->gameObject().activeSelf() != standing) {
        m_best->gameObject().SetActive(standing);
        if (m_bestCaption) m_bestCaption->gameObject().SetActive(standing);
    }
    if (!standing) return;
    const GameDataManager* data = GameDataManager::Instance();
    const float record = m_records->best();
    const float score = data ? data->m_fCurScore : 0.0f;
    // Once the run passes the record, the record it sets is this run.
    const bool newBest = m_records->Beats(score);
    const float shown = newBest ? score : record;
    if (shown == m_shownBest && newBest == m_shownNewBest) return;
    if (newBest != m_shownNewBest || m_shownBest < 0.0f) ShowNewBest(newBest);
    m_shownBest = shown;
    m_shownNewBest = newBest;
    // Once passed, the record is the score beside the plate: saying the number twice only
    // makes the player compare two equal figures.
    if (!newBest) m_best->SetText(GameDataManager::StringSimple(shown));
}

void RunHud::ShowNewBest(bool newBest) {
    m_best->SetColor(newBest ? kGold : kWhite);
    // Two words on the plate's two lines, the second at the figure's size: one line of both
    // shrinks below a phone's reading size in the figure's place.
    if (newBest) m_best->SetText("BEST");
    if (m_bestCaption) {
        m_bestCaption->SetText(newBest ? "NEW" : "BEST");
        m_bestCaption->SetColor(newBest ? kGold : kCaption);
    }
}

float RunHud::SecondsLeft(int slot) const {
    if (!m_ship) return -1.0f;
    const PlayerMove& ship = *m_ship;
    bool on = false;
    float stamp = 0.0f;
    switch (slot) {
        case kAttack: on = ship.m_bIsAddAttack, stamp = ship.m_addAttackTime; break;
        case kSpeed: on = ship.m_bIsAddSpeed, stamp = ship.m_addSpeedTime; break;
        case kMore: on = ship.m_bIsAddMore, stamp = ship.m_addMoreTime; break;
        case kShipSuit: on = ship.m_bIsSuitEquip, stamp = ship.m_fSuitEquipTime; break;
        case kShotSuit: on = ship.m_bIsSuitWeapon, stamp = ship.m_fSuitWeaponTime; break;
        default: break;
    }
    if (!on) return -1.0f;
    return std::clamp(GameDataManager::m_fItemTime - (clock().time() - stamp), 0.0f, GameDataManager::m_fItemTime);
}

const engine::Sprite* RunHud::SlotSprite(int slot) const {
    if (slot < kShipSuit) return m_powerUpSprites[static_cast<std::size_t>(slot)];
    return slot == kShipSuit ? PlayerMove::m_suitDeploy.sprite : BulletMove::m_suitDeploy.sprite;
}

engine::Vector2 RunHud::IconSize(engine::Vector2 box, const engine::Sprite& sprite) {
    const float w = static_cast<float>(sprite.width());
    const float h = static_cast<float>(sprite.height());
    const float fit = std::min(box.x / w, box.y / h);
    return {w * fit, h * fit};
}

std::array<const engine::Sprite*, 3> RunHud::PowerUpSprites() const {
    engine::ResourceStore* store = scene().services().resources;
    if (!store) return {};
    return {store->LoadSprite(Define::AttackName), store->LoadSprite(Define::SpeedName), store->LoadSprite(Define::MoreName)};
}

void RunHud::NameIconsAhead(engine::DrawAhead& ahead) const {
    const GameDataManager* data = GameDataManager::Instance();
    const engine::GameObject* timers = gameObject().Find("Timers");
    if (!data || !timers) return;
    const std::array<const engine::Sprite*, 3> powerUps = PowerUpSprites();
    for (int i = 0; i < kSlotCount; ++i) {
        const engine::GameObject* icon = timers->Find(std::to_string(i) + "/Icon");
        if (!icon || !icon->GetComponent<engine::Image>()) continue;
        const engine::Vector2 box = icon->transform().size();
        const auto name = [&](const engine::Sprite* sprite) {
            if (sprite && sprite->width() > 0 && sprite->height() > 0) ahead.Add(sprite, IconSize(box, *sprite));
        };
        if (i < kShipSuit) {
            name(powerUps[static_cast<std::size_t>(i)]);
            continue;
        }
        // A suit slot shows what is worn now, which a pickup can make any suit of its kind.
        const SuitType kind = i == kShipSuit ? SuitType::equip : SuitType::weapon;
        for (const SuitData& suit : data->m_listSuitData) {
            if (suit.type == kind) name(data->SuitSprite(suit.name));
        }
    }
}

void RunHud::ShowIcon(Slot& slot, const engine::Sprite* sprite) {
    if (!slot.icon) return;
    slot.icon->SetSprite(sprite);
    if (!sprite || sprite->width() <= 0 || sprite->height() <= 0) return;
    const engine::Vector2 size = IconSize(slot.iconBox, *sprite);
    engine::RectTransform& rect = slot.icon->gameObject().transform();
    rect.SetSize(size);
    rect.SetAnchoredPosition({slot.iconTop.x, slot.iconTop.y - (slot.iconBox.y - size.y) * 0.5f});
}

void RunHud::ShowTimers() {
    int mask = 0;
    std::array<float, kSlotCount> left{};
    for (int i = 0; i < kSlotCount; ++i) {
        left[static_cast<std::size_t>(i)] = SecondsLeft(i);
        if (left[static_cast<std::size_t>(i)] >= 0.0f && m_slots[static_cast<std::size_t>(i)].node) mask |= 1 << i;
    }
    if (mask != m_shownMask) {
        // The active ones side by side from the right, in a fixed order.
        int placed = 0;
        for (int i = kSlotCount - 1; i >= 0; --i) {
            Slot& slot = m_slots[static_cast<std::size_t>(i)];
            if (!slot.node) continue;
            const bool on = (mask & (1 << i)) != 0;
            if (on) {
                ShowIcon(slot, SlotSprite(i));
                slot.node->transform().SetAnchoredPosition({-kSlotStep * scene().canvasScale() * static_cast<float>(placed), 0.0f});
                ++placed;
            }
            if (slot.node->activeSelf() != on) slot.node->SetActive(on);
        }
        m_shownMask = mask;
    }
    for (int i = 0; i < kSlotCount; ++i) {
        Slot& slot = m_slots[static_cast<std::size_t>(i)];
        if (!(mask & (1 << i)) || !slot.fill) continue;
        const float fraction = left[static_cast<std::size_t>(i)] / GameDataManager::m_fItemTime;
        if (fraction == slot.left) continue;
        slot.left = fraction;
        slot.fill->SetWidth(slot.fullWidth * fraction);
    }
}

engine::GameObject* RunHud::ActiveSlot(int slot) const {
    if (slot < 0 || slot >= kSlotCount) return nullptr;
    engine::GameObject* node = m_slots[static_cast<std::size_t>(slot)].node;
    return node && node->activeSelf() ? node : nullptr;
}

float RunHud::SlotFill(int slot) const {
    if (!ActiveSlot(slot)) return 0.0f;
    return m_slots[static_cast<std::size_t>(slot)].left;
}

}  // namespace blockshot
