#include "feedback/ScreenRecords.h"

#include <string>

#include "challenge/BoardPanel.h"
#include "core/GameDataManager.h"
#include "feedback/RunRecords.h"
#include "platform/resources/ResourceStore.h"
#include "platform/scene/Scene.h"
#include "platform/ui/DrawAhead.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"

namespace blockshot {

engine::GameObject& ScreenRecords::AddBadge(engine::GameObject& screen, float y, float scale) {
    engine::Scene& scene = screen.scene();
    engine::GameObject& badge = engine::UiBuilder::AddChild(scene, screen, "NewBest", {0.5f, 0.5f}, {0.0f, y}, {420.0f * scale, 96.0f * scale});
    engine::Image& plate = badge.AddComponent<engine::Image>();
    if (engine::ResourceStore* store = scene.services().resources) plate.SetSprite(store->LoadSprite("badge_gold"));
    plate.SetRaycastTarget(false);
    engine::Text& label = engine::UiBuilder::AddLabel(engine::UiBuilder::AddFill(scene, badge, "Label"), "NEW BEST", 52.0f * scale,
                                                      scene.canvasScale());
    label.SetColor({0.25f, 0.12f, 0.0f, 1.0f});
    badge.SetActive(false);
    // A first run beats no best, so the badge is first shown runs into a session: its copy is
    // made while a menu shows, not in the frame that shows it.
    if (engine::DrawAhead* ahead = scene.services().drawAhead) ahead->AddTree(badge);
    return badge;
}

ScreenRecords& ScreenRecords::AttachToMainScreen(engine::GameObject& mainScreen, RunRecords& records) {
    engine::Scene& scene = mainScreen.scene();
    auto& shown = mainScreen.AddComponent<ScreenRecords>();
    shown.m_records = &records;
    // Where the day's board has the space under the logo, the badge goes down to the scores,
    // which step lower to leave it the gap under UPGRADE (its foot at -555). Both hang from
    // the centre with the buttons, so a tall phone keeps them together with the menu.
    const bool boardShown = mainScreen.GetComponentInChildren<BoardPanel>(true) != nullptr;
    engine::GameObject& scores =
        engine::UiBuilder::AddChild(scene, mainScreen, "Scores", {0.5f, 0.5f}, {0.0f, boardShown ? -690.0f : -640.0f}, {860.0f, 80.0f});
    shown.m_scores = &engine::UiBuilder::AddLabel(scores, "", 44.0f, scene.canvasScale());
    // Under the logo, over PLAY: where the eye lands when the menu comes back.
    shown.m_newBest = boardShown ? &AddBadge(mainScreen, -602.5f, 0.8f) : &AddBadge(mainScreen, 150.0f, 1.0f);
    shown.Refresh();
    return shown;
}

ScreenRecords& ScreenRecords::AttachToEndScreen(engine::GameObject& endScreen, RunRecords& records) {
    auto& shown = endScreen.AddComponent<ScreenRecords>();
    shown.m_records = &records;
    shown.m_endScreen = true;
    // Between the title and the score's caption of the end panel, clear of both.
    engine::GameObject* panel = endScreen.Find("Panel");
    shown.m_newBest = &AddBadge(panel ? *panel : endScreen, 312.0f, 0.8f);
    shown.Refresh();
    return shown;
}

void ScreenRecords::OnEnable() { Refresh(); }

void ScreenRecords::Update() { Refresh(); }

void ScreenRecords::Refresh() {
    if (!m_records) return;
    if (m_endScreen) {
        const GameDataManager* data = GameDataManager::Instance();
        const float score = data ? data->m_fCurScore : 0.0f;
        const bool beaten = m_records->Beats(score);
        if (m_newBest->activeSelf() != beaten) m_newBest->SetActive(beaten);
        return;
    }
    if (m_newBest->activeSelf() != m_records->lastRunWasBest()) m_newBest->SetActive(m_records->lastRunWasBest());
    if (m_shownBest == m_records->best() && m_shownLast == m_records->last()) return;
    m_shownBest = m_records->best();
    m_shownLast = m_records->last();
    // A fresh save has no runs to speak of: "BEST 0  LAST 0" would read like a fault.
    if (!m_records->hasBest() && m_shownLast <= 0.0f) {
        m_scores->SetText("");
        return;
    }
    // Built in kept storage: every run's end changes it. The formatter shares one buffer
    // between calls, so each number is appended before the next is formatted.
    m_text.assign("BEST ");
    m_text.append(GameDataManager::StringSimple(m_shownBest));
    m_text.append("     LAST ");
    m_text.append(GameDataManager::StringSimple(m_shownLast));
    m_scores->SetText(m_text);
}

}  // namespace blockshot
