// Labels whose numbers grow with play stay inside their rects, with the real font, on big and
// small screens: a levelled player's block labels, scores, prices and unlock progress.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameIdentity.h"
#include "ScreenGame.h"
#include "gameplay/EnemyUnit.h"
#include "platform/app/Engine.h"
#include "platform/app/render/FontSet.h"
#include "platform/app/render/Renderer.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Text.h"

namespace blockshot::test {
namespace {

// Runs the whole game on a portrait screen whose width in pixels is the test parameter. A second
// font set, loaded from the game's own font path, does the measuring, so a label is judged by the
// glyphs players see.
class LabelFit : public ::testing::TestWithParam<float> {
protected:
    LabelFit() {
        ScreenGameOptions options;
        // The height follows from a 9:16 portrait shape: 1080 gives 1920, 720 gives 1280 and 1440
        // gives 2560.
        options.screenSize = {GetParam(), GetParam() * 16.0f / 9.0f};
        game = std::make_unique<ScreenGame>(options);
        // Has to come after the game is built, because the font path starts from the running
        // engine's asset folder.
        fonts = std::make_unique<engine::FontSet>(game->harness().engine().config().assetsDir / blockshot::kFontPath);
    }

    // Throws instead of returning null, so a renamed node fails the test with its path in the
    // message and callers can use the reference directly.
    engine::Text& Label(const std::string& path) {
        engine::GameObject* node = game->harness().Find(path);
        engine::Text* text = node ? node->GetComponent<engine::Text>() : nullptr;
        if (!text) throw std::runtime_error("no label " + path);
        return *text;
    }
    // Each string drawn as the renderer would draw it stays inside the label's rect.
    void ExpectFits(engine::Text& label, const std::vector<std::string>& texts, const std::string& what) {
        const engine::Vector2 rect = label.transform().size();
        for (const std::string& text : texts) {
            // The text must be set before asking for the size, since the label fits whatever
            // string it currently holds. The last string tried stays on the label afterwards.
            label.SetText(text);
            const int size = label.FittedFontSize(*fonts);
            const engine::Vector2 drawn = fonts->Measure(text, size);
            EXPECT_LE(drawn.x, rect.x) << what << " \"" << text << "\" at " << size << " px";
            EXPECT_LE(drawn.y, rect.y) << what << " \"" << text << "\" at " << size << " px";
        }
    }

    std::unique_ptr<ScreenGame> game;
    std::unique_ptr<engine::FontSet> fonts;
};

TEST_P(LabelFit, GrowingNumbersStayInsideTheirLabels) {
    const std::vector<std::string> scores{"999", "1.39K", "888M", "8.88HH", "12.3AA"};
    // With a video ready the end panel stays open after death; without one the run closes by
    // itself and there would be no end score to check.
    game->LoadVideo();
    game->PlayRunUntilDeath(1250.0f);
    ASSERT_TRUE(game->IsActive("UIEndPanel"));
    ExpectFits(Label("UIEndPanel/Panel/Score"), scores, "end score");
    ExpectFits(Label("UIGamePanel/Score"), scores, "run score");
    std::vector<EnemyUnit*> blocks;
    game->harness().Find("UIGamePanel/Game/Enemy")->GetComponentsInChildren<EnemyUnit>(blocks);
    ASSERT_FALSE(blocks.empty());
    ExpectFits(*blocks.front()->m_text, {"1.39K", "888M", "8.88B"}, "block label");
    game->Click("UIEndPanel/Panel/Main");
    // Gives the end panel time to make way for the menu, whose buttons are clicked next.
    game->AdvanceSeconds(1.0f);

    game->Click("UIMainPanel/Attribute");
    ASSERT_TRUE(game->IsActive("UIAttributePanel"));
    ExpectFits(Label("UIAttributePanel/Panel/Score"), scores, "score to spend");
    std::vector<engine::Text*> texts;
    game->harness().Find("UIAttributePanel")->GetComponentsInChildren<engine::Text>(texts);
    int rows = 0;
    for (engine::Text* text : texts) {
        const std::string& name = text->gameObject().name();
        // The comma keeps both actions under the one condition, so a row is counted exactly when
        // its price is checked.
        if (name == "Cost") ExpectFits(*text, scores, "price"), ++rows;
        // The last value is the largest signed 32-bit integer, the widest positive level an int
        // can hold.
        if (name == "Level") ExpectFits(*text, {"99", "12345", "2147483647"}, "level");
    }
    // Without this count, renamed nodes would match nothing in the loop and the price checks would
    // pass by never running.
    EXPECT_EQ(rows, 4) << "one price per attribute";
    game->Click("UIAttributePanel/Panel/Close");

    game->Click("UIMainPanel/Suit");
    game->Step(2);
    game->ClickSuit("104");  // a score suit
    ASSERT_TRUE(game->IsActive("UITipsPanel"));
    ExpectFits(Label("UITipsPanel/Panel/Data"), {"1/3", "1.39K/10.0K", "8.88HH/8.88HH"}, "unlock progress");
}

// GoogleTest accepts only letters, digits and underscores in these names, so the float is cut to
// an int: 1080.0f becomes W1080.
INSTANTIATE_TEST_SUITE_P(Widths, LabelFit, ::testing::Values(1080.0f, 720.0f, 1440.0f),
                         [](const auto& info) { return "W" + std::to_string(static_cast<int>(info.param)); });

}  // namespace
}  // namespace blockshot::test
