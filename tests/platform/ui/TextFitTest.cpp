// Best fit: a label whose string outgrows its rect is drawn smaller, down to a floor.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "platform/resources/LoadContext.h"
#include "platform/scene/Scene.h"
#include "platform/ui/FontMetrics.h"
#include "platform/ui/Text.h"

#include "support/PropsFixture.h"

using namespace engine;

namespace {

// Glyphs a little wider than in step with the size, plus a fixed margin, so a straight
// scaling guess from the full size overshoots and the fit has to step down.
class BlockyFont final : public FontMetrics {
public:
    Vector2 Measure(const std::string& text, int pixelSize) override {
        ++measured;
        // ceil(0.6 s) per glyph and a line of ceil(1.2 s), in whole numbers so no rounding blurs them
        const int glyph = (3 * pixelSize + 4) / 5;
        const int line = (6 * pixelSize + 4) / 5;
        return {static_cast<float>(static_cast<int>(text.size()) * glyph + 7), static_cast<float>(line)};
    }
    int measured = 0;
};

struct FitCase {
    const char* what;
    const char* text;
    Vector2 rect;
    bool bestFit;
    int minSize;
    int expected;
};

class Labels : public ::testing::Test {
protected:
    Text& Label(Vector2 rect) {
        GameObject& object = scene.CreateObject("label");
        object.transform().SetSizeDelta(rect);
        Text& text = object.AddComponent<Text>();
        text.SetFontSize(100);
        return text;
    }
    Scene scene{Vector2{1080.0f, 1920.0f}};
    BlockyFont font;
};

class TextFit : public Labels, public ::testing::WithParamInterface<FitCase> {};

TEST_P(TextFit, DrawsAtTheLargestSizeThatFits) {
    const FitCase& c = GetParam();
    Text& text = Label(c.rect);
    text.SetText(c.text);
    text.SetBestFit(c.bestFit, c.minSize);
    EXPECT_EQ(text.FittedFontSize(font), c.expected) << c.what;
    EXPECT_EQ(text.fontSize(), 100) << "the authored size stays the ceiling";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextFit,
    ::testing::Values(FitCase{"fits as it is", "42", {400.0f, 200.0f}, true, 10, 100},
                      // 5 x ceil(0.6 s) + 7 <= 200 first holds at 63; the scaling guess says 65
                      FitCase{"too wide", "12345", {200.0f, 200.0f}, true, 10, 63},
                      FitCase{"too tall", "42", {400.0f, 60.0f}, true, 10, 50},
                      FitCase{"stops at the floor", "1.39K", {30.0f, 200.0f}, true, 20, 20},
                      FitCase{"without best fit", "12345", {200.0f, 200.0f}, false, 10, 100},
                      FitCase{"empty", "", {10.0f, 10.0f}, true, 10, 100}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(Labels, RefitWhenTheStringOrTheRectChangesAndOnlyThen) {
    Text& text = Label({200.0f, 200.0f});
    text.SetBestFit(true, 10);
    text.SetText("1");
    EXPECT_EQ(text.FittedFontSize(font), 100);
    text.SetText("12345");
    EXPECT_EQ(text.FittedFontSize(font), 63);

    // A frame that changes nothing measures nothing.
    const int before = font.measured;
    EXPECT_EQ(text.FittedFontSize(font), 63);
    EXPECT_EQ(font.measured, before);

    text.transform().SetSizeDelta({400.0f, 200.0f});
    EXPECT_EQ(text.FittedFontSize(font), 100) << "a wider rect takes the full size back";
    text.SetFontSize(80);
    EXPECT_EQ(text.FittedFontSize(font), 80);
}

TEST_F(Labels, AMarginKeepsRoomFreeAtBothSides) {
    Text& text = Label({214.0f, 200.0f});
    text.SetBestFit(true, 10);
    text.SetText("12345");
    text.SetFitMargin(7.0f);  // leaves the 200 of the case above
    EXPECT_EQ(text.FittedFontSize(font), 63);
    text.SetFitMargin(0.0f);
    EXPECT_EQ(text.FittedFontSize(font), 68);  // 5 x 41 + 7 = 212 fits; at 69, 5 x 42 + 7 = 217 does not
}

// Templates author both sizes in design units; the floor may not exceed the size.
// A label that must stay at its size is cut at a whole character and ends in an ellipsis;
// one that fits, or has no cut, is drawn as it stands.
TEST_F(Labels, ACutLabelTooWideEndsInAnEllipsisAtAWholeCharacter) {
    struct Case {
        const char* text;
        float width;
        bool cut;
        std::string drawn;
    };
    // 60 per byte and 7 over (the ellipsis is three bytes wide too).
    for (const Case& c : {Case{"Ana", 400.0f, true, "Ana"}, Case{"Mateusz Kowalski", 600.0f, true, "Mateus\u2026"},
                          Case{"Zo\u00eb & co", 400.0f, true, "Zo\u2026"}, Case{"Mateusz Kowalski", 600.0f, false, "Mateusz Kowalski"},
                          Case{"WWWW", 100.0f, true, "\u2026"}}) {
        SCOPED_TRACE(c.text);
        Text& text = Label({c.width, 200.0f});
        text.SetText(c.text);
        text.SetCutToFit(c.cut);
        EXPECT_EQ(text.DrawnText(font), c.drawn);
        EXPECT_EQ(text.FittedFontSize(font), 100) << "cut, never shrunk";
    }
}

// Cut again when the string changes, not on every ask.
TEST_F(Labels, ACutIsMadeAgainOnlyWhenTheStringChanges) {
    Text& text = Label({600.0f, 200.0f});
    text.SetCutToFit(true);
    text.SetText("Mateusz Kowalski");
    EXPECT_EQ(text.DrawnText(font), "Mateus\u2026");
    const int measured = font.measured;
    EXPECT_EQ(text.DrawnText(font), "Mateus\u2026");
    EXPECT_EQ(font.measured, measured);
    text.SetText("Ana");
    EXPECT_EQ(text.DrawnText(font), "Ana");
}

TEST(TextFitLoad, ReadsBestFitAndItsFloorInDesignUnits) {
    Scene scene{Vector2{1080.0f, 1920.0f}};
    GameObject& object = scene.CreateObject("label");
    Text& text = object.AddComponent<Text>();
    struct Context final : LoadContext {
        float canvasScale() const override { return 1.2f; }
        ResourceStore& resources() override { Fail("no resources"); }
        GameObject& Node(std::string_view) override { Fail("no nodes"); }
        [[noreturn]] void Fail(std::string_view message) const override { throw TemplateError(std::string(message)); }
    } ctx;
    propstest::Load(text, nlohmann::json::parse(R"({"fontSize": 64, "bestFit": true, "minFontSize": 24, "fitMargin": 10})"), ctx);
    EXPECT_TRUE(text.bestFit());
    EXPECT_EQ(text.fontSize(), 77);
    EXPECT_EQ(text.minFontSize(), 29);
    EXPECT_FLOAT_EQ(text.fitMargin(), 12.0f);
    for (const char* bad : {R"({"fontSize": 20, "minFontSize": 30})", R"({"minFontSize": 0})", R"({"bestFit": "yes"})",
                            R"({"fitMargin": -1})"}) {
        EXPECT_THROW(propstest::Load(text, nlohmann::json::parse(bad), ctx), TemplateError) << bad;
    }
}

}  // namespace
