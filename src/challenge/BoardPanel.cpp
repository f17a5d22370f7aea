#include "challenge/BoardPanel.h"

#include "challenge/ChallengeDay.h"
#include "core/GameDataManager.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"

namespace blockshot {

namespace {

// Opaque: the menu's ship sits under the plate and even a little show-through ghosts it
// behind the title.
constexpr engine::Color kPlate{0.03f, 0.04f, 0.14f, 1.0f};
constexpr engine::Color kGold{1.0f, 0.84f, 0.35f, 1.0f};
constexpr float kWidth = 840.0f;
constexpr float kRowHeight = 38.0f;
constexpr float kFontSize = 32.0f;
constexpr float kScoreWidth = 130.0f;

engine::Text& Label(engine::Scene& scene, engine::GameObject& parent, const char* name, engine::Vector2 position,
                    engine::Vector2 size, float fontSize, engine::TextAlignment alignment) {
    engine::GameObject& node = engine::UiBuilder::AddChild(scene, parent, name, {0.0f, 1.0f}, position, size);
    engine::Text& text = engine::UiBuilder::AddLabel(node, "", fontSize, scene.canvasScale());
    text.SetAlignment(alignment);
    // A long name is cut short rather than shrunk past reading or run into the score beside it.
    text.SetCutToFit(true);
    return text;
}

}  // namespace

BoardPanel& BoardPanel::Attach(engine::GameObject& mainScreen, BoardClient& board, const std::string* playerName) {
    engine::Scene& scene = mainScreen.scene();
    // Below the logo, over the ship that only decorates the menu, above PLAY.
    engine::GameObject& root =
        engine::UiBuilder::AddChild(scene, mainScreen, "Board", {0.5f, 1.0f}, {0.0f, -478.0f}, {kWidth, 282.0f});
    auto& panel = root.AddComponent<BoardPanel>();
    panel.m_board = &board;
    panel.m_playerName = playerName;
    // The content shows once an answer came; the root itself stays on to hear OnEnable.
    engine::GameObject& content = engine::UiBuilder::AddFill(scene, root, "Content");
    content.AddComponent<engine::Image>().SetColor(kPlate);
    Label(scene, content, "Title", {0.0f, -4.0f}, {kWidth, 48.0f}, 34.0f, engine::TextAlignment::MiddleCenter)
        .SetText("TODAY'S DAILY BOARD");
    const float columnWidth = kWidth / 2.0f;
    for (int i = 0; i < kRows; ++i) {
        const float x = (i < kRows / 2 ? 0.0f : columnWidth) + 20.0f;
        const float y = -54.0f - static_cast<float>(i % (kRows / 2)) * kRowHeight;
        const std::string name = "Entry" + std::to_string(i + 1);
        engine::GameObject& row = engine::UiBuilder::AddChild(scene, content, name.c_str(), {0.0f, 1.0f}, {x, y},
                                                              {columnWidth - 40.0f, kRowHeight});
        const float nameWidth = columnWidth - 40.0f - kScoreWidth - 10.0f;
        panel.m_rows[static_cast<std::size_t>(i)] = {
            &Label(scene, row, "Name", {0.0f, 0.0f}, {nameWidth, kRowHeight}, kFontSize, engine::TextAlignment::MiddleLeft),
            &Label(scene, row, "Score", {nameWidth + 10.0f, 0.0f}, {kScoreWidth, kRowHeight}, kFontSize, engine::TextAlignment::MiddleRight)};
    }
    panel.m_empty = &Label(scene, content, "Empty", {0.0f, -130.0f}, {kWidth, 50.0f}, kFontSize, engine::TextAlignment::MiddleCenter);
    panel.m_you = &Label(scene, content, "You", {0.0f, -240.0f}, {kWidth, 40.0f}, kFontSize, engine::TextAlignment::MiddleCenter);
    panel.m_you->SetColor(kGold);
    content.SetActive(false);
    // Made on a screen already up, it missed its OnEnable.
    if (root.activeInHierarchy()) panel.Ask();
    return panel;
}

engine::GameObject& BoardPanel::Content() const { return *gameObject().Find("Content"); }

void BoardPanel::OnEnable() { Ask(); }

void BoardPanel::Ask() {
    if (!m_board) return;
    const std::string& name = m_playerName ? *m_playerName : std::string();
    const unsigned ask = ++m_asks;
    m_board->FetchBoard(ChallengeDay::TodayUtc(), name, [this, ask](const DayBoard& board) {
        if (ask == m_asks) Show(board);
    });
}

void BoardPanel::Show(const DayBoard& board) {
    // No answer: the screen stays as it is without a board.
    if (!board.reached) {
        Content().SetActive(false);
        return;
    }
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        const bool shown = i < board.top.size();
        m_rows[i].name->SetText(shown ? std::to_string(board.top[i].place) + ". " + board.top[i].name : std::string());
        // The formatter shares one buffer: its text is copied before the next call.
        m_rows[i].score->SetText(shown ? GameDataManager::StringSimple(static_cast<float>(board.top[i].score)) : std::string());
    }
    m_empty->SetText(board.top.empty() ? "NO TRIES YET: PLAY DAILY" : "");
    std::string you;
    if (board.player) {
        you = "YOU: PLACE " + std::to_string(board.player->place) + " WITH " +
              GameDataManager::StringSimple(static_cast<float>(board.player->score));
    } else if (m_playerName && !m_playerName->empty()) {
        you = "YOU: NOT ON TODAY'S BOARD YET";
    }
    m_you->SetText(you);
    Content().SetActive(true);
}

}  // namespace blockshot
