#include "gameplay/AutoPlayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/GameDataManager.h"
#include "gameplay/EnemyUnit.h"
#include "gameplay/Field.h"
#include "platform/app/ScriptRunner.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/scene/Scene.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/PointerEvents.h"

namespace blockshot {

namespace {
constexpr int kFingerId = 7;
constexpr int kMenuPause = 45;  // frames on the menu before pressing, as a person would
constexpr int kCandidates = 20;
constexpr float kLookAhead = 1100.0f;  // how far above the shooter rows matter
constexpr float kSameRow = 20.0f;      // blocks this close in height are one row
constexpr float kClearance = 40.0f;    // room kept beside a block's edges

engine::Vector2 Centre(engine::GameObject& node) {
    const engine::RectTransform& t = node.transform();
    return t.TransformPoint({(0.5f - t.pivot().x) * t.size().x, (0.5f - t.pivot().y) * t.size().y});
}
}  // namespace

AutoPlayer::AutoPlayer(engine::Scene& scene) : m_scene(&scene), m_scale(scene.screenSize().x / Field::kReferenceWidth) {
    m_blocks.reserve(64);
    m_live.reserve(64);
}

void AutoPlayer::PressButton(engine::EventSystem& events, const char* path) {
    engine::GameObject* button = engine::ScriptRunner::FindPath(*m_scene, path);
    if (!button || !button->activeInHierarchy()) return;
    const engine::Vector2 at = Centre(*button);
    events.PostPointer({engine::PointerKind::Down, at, 0});
    events.PostPointer({engine::PointerKind::Up, at, 0});
}

void AutoPlayer::LiftFinger(engine::EventSystem& events) {
    if (!m_fingerDown) return;
    events.PostPointer({engine::PointerKind::Up, m_finger, kFingerId});
    m_fingerDown = false;
}

void AutoPlayer::Act(engine::EventSystem& events) {
    GameDataManager* data = GameDataManager::Instance();
    if (!data) return;
    if (m_wasMoving && !data->m_bIsMovement) LiftFinger(events);
    m_wasMoving = data->m_bIsMovement;
    if (data->m_bIsMovement) {
        Steer(events);
        return;
    }
    // Between runs: bank on the end screen, start again from the menu.
    if (++m_menuWait < kMenuPause) return;
    m_menuWait = 0;
    if (engine::GameObject* end = engine::ScriptRunner::FindPath(*m_scene, "UIEndPanel/Panel/Main");
        end && end->activeInHierarchy()) {
        PressButton(events, "UIEndPanel/Panel/Main");
        return;
    }
    PressButton(events, "UIMainPanel/Game");
}

void AutoPlayer::CollectBlocks() {
    // Read from the rows rather than by a walk of the whole scene (bullets, effects, screens):
    // every live block is the "Block" of a cell of a row, and row by row, cell by cell, they
    // come in the order such a walk finds them, which the bot's sums keep to the last bit.
    m_blocks.clear();
    if (!m_rows) m_rows = engine::ScriptRunner::FindPath(*m_scene, "Game/Enemy");
    if (!m_rows || !m_rows->activeInHierarchy()) return;
    for (std::size_t r = 0; r < m_rows->childCount(); ++r) {
        const engine::GameObject& row = *m_rows->child(r);
        if (!row.activeSelf()) continue;
        for (std::size_t c = 0; c < row.childCount(); ++c) {
            const engine::GameObject& cell = *row.child(c);
            engine::GameObject* block = cell.activeSelf() ? cell.Find("Block") : nullptr;
            if (!block || !block->activeSelf()) continue;
            if (EnemyUnit* unit = block->GetComponent<EnemyUnit>()) m_blocks.push_back(unit);
        }
    }
}

float AutoPlayer::TargetX(float shooterX, float shooterY) {
    const float width = m_scene->screenSize().x;
    CollectBlocks();

    // Each live block's place is read once: world positions walk the transform tree, and the
    // bot runs every frame of every balance run. A block's rect is as wide as its record says.
    m_live.clear();
    for (EnemyUnit* block : m_blocks) {
        if (block->m_fHp <= 0.0f || !block->m_boxCollider || !block->m_boxCollider->enabled()) continue;
        const engine::Vector3 p = block->transform().position();
        m_live.push_back({p.x, p.y, block->m_enemyAttribute.size.x * 0.5f, block->m_fHp});
    }

    // The nearest row above the shooter that still has a live block.
    float rowY = 1e9f;
    for (const LiveBlock& block : m_live) {
        if (block.y > shooterY && block.y < shooterY + kLookAhead * m_scale) rowY = std::min(rowY, block.y);
    }
    if (rowY > 1e8f) return shooterX;

    // Sample the width; each spot costs the hit points of the block covering it there.
    float bestX = shooterX;
    float bestCost = 1e30f;
    for (int k = 0; k < kCandidates; ++k) {
        const float x = (static_cast<float>(k) + 0.5f) * width / kCandidates;
        float cost = 0.0f;
        for (const LiveBlock& block : m_live) {
            if (std::fabs(block.y - rowY) > kSameRow * m_scale) continue;
            const float reach = block.halfWidth + kClearance * m_scale;
            if (x > block.x - reach && x < block.x + reach) cost += block.hp;
        }
        // Prefer short trips among equal spots.
        cost += std::fabs(x - shooterX) / m_scale * 0.001f;
        if (cost < bestCost) {
            bestCost = cost;
            bestX = x;
        }
    }
    return bestX;
}

void AutoPlayer::Steer(engine::EventSystem& events) {
    engine::GameObject* player = engine::ScriptRunner::FindPath(*m_scene, "Game/Player");
    if (!player || !player->activeInHierarchy()) return;
    const engine::Vector3 shooter = player->transform().position();
    if (!m_fingerDown) {
        m_finger = {shooter.x, m_scene->screenSize().y * 0.25f};
        events.PostPointer({engine::PointerKind::Down, m_finger, kFingerId});
        m_fingerDown = true;
        return;
    }
    const float fastest = kMaxFingerSpeed * m_scale;
    const float dx = std::clamp(TargetX(shooter.x, shooter.y) - shooter.x, -fastest, fastest);
    if (std::fabs(dx) < m_scale) return;
    m_finger.x += dx;
    events.PostPointer({engine::PointerKind::Move, m_finger, kFingerId});
}

std::string AutoPlayer::Summary(const RunTally& runs) {
    const std::vector<float>& scores = runs.scores();
    std::string text = "autoplay: " + std::to_string(scores.size()) + " runs finished";
    if (!scores.empty()) text += ", scores " + runs.ScoresText();
    float best = 0.0f;
    for (const float score : scores) best = std::max(best, score);
    if (!scores.empty()) {
        char buffer[48];
        std::snprintf(buffer, sizeof buffer, " (best %.0f)", best);
        text += buffer;
    }
    return text;
}

}  // namespace blockshot
