#include "challenge/ChallengeScreens.h"

#include <utility>

#include "challenge/ChallengeDay.h"
#include "challenge/DetailLines.h"
#include "core/GameDataManager.h"
#include "desktop/DialogLook.h"
#include "platform/resources/ResourceStore.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"
#include "screens/ButtonSound.h"

namespace blockshot {

namespace {

constexpr engine::Vector2 kCentre{0.5f, 0.5f};

std::function<void()> WithSound(std::function<void()> action) {
    return [action = std::move(action)] {
        PlayButtonSound();
        action();
    };
}

}  // namespace

void ChallengeScreens::AddDailyButton(engine::GameObject& mainScreen, std::function<void()> onClick) {
    engine::Scene& scene = mainScreen.scene();
    // Top centre, between QUIT and SETTINGS: the corners are taken, and SETTINGS' list opens
    // down its own side.
    engine::GameObject& node =
        engine::UiBuilder::AddChild(scene, mainScreen, "Daily", {0.5f, 1.0f}, {0.0f, -30.0f}, {250.0f, 120.0f});
    engine::Image& image = node.AddComponent<engine::Image>();
    if (engine::ResourceStore* store = scene.services().resources) image.SetSprite(store->LoadSprite("button_green"));
    engine::UiBuilder::AddLabel(engine::UiBuilder::AddFill(scene, node, "Label"), "DAILY", 36.0f, scene.canvasScale());
    node.AddComponent<engine::Button>().onClick.AddListener(WithSound(std::move(onClick)));
}

engine::GameObject& ChallengeScreens::ShowEnd(engine::Scene& scene, engine::Date day, double score,
                                              std::optional<double> best, const EndActions& actions) {
    engine::GameObject& root = DialogLook::Backdrop(scene, "DailyEnd");
    // The game's own end screen may be up beneath: the card hides it whole, since even a
    // trace of its buttons through the card reads as a second set of controls.
    if (auto* backdrop = root.GetComponent<engine::Image>()) backdrop->SetColor({0.02f, 0.02f, 0.06f, 1.0f});
    DialogLook::Title(scene, root, "DAILY " + ChallengeDay::Text(day), 420.0f, 72.0f);
    // The formatter shares one buffer between calls: each text is taken before the next.
    const std::string scoreText = GameDataManager::StringSimple(static_cast<float>(score));
    DialogLook::Title(scene, root, "SCORE " + scoreText, 250.0f, 84.0f);
    const std::string bestText = GameDataManager::StringSimple(static_cast<float>(best.value_or(score)));
    DialogLook::Caption(scene, root, "BEST TODAY " + bestText, 120.0f);
    float y = -40.0f;
    if (actions.submit) {
        DialogLook::AddButton(scene, root, "Submit", "SUBMIT", "button_green", y).onClick.AddListener(WithSound(actions.submit));
        // What became of SUBMIT: a headline, and the board's own words beneath.
        engine::GameObject& status = engine::UiBuilder::AddChild(scene, root, "Status", kCentre, {0.0f, -145.0f}, {880.0f, 60.0f});
        engine::UiBuilder::AddLabel(status, "", 40.0f, scene.canvasScale());
        // Wrapped on lines rather than shrunk, so a phone's page shows them at a reading size.
        float lineY = -197.0f;
        for (const char* name : kDetailNames) {
            engine::GameObject& detail = engine::UiBuilder::AddChild(scene, root, name, kCentre, {0.0f, lineY}, {880.0f, 46.0f});
            engine::UiBuilder::AddLabel(detail, "", 30.0f, scene.canvasScale()).SetCutToFit(true);
            lineY -= 46.0f;
        }
        // The next buttons stand a little clear of the answer's last line.
        y -= 350.0f;
    }
    DialogLook::AddButton(scene, root, "Again", "AGAIN", "button", y).onClick.AddListener(WithSound(actions.again));
    DialogLook::AddButton(scene, root, "Main", "MAIN MENU", "button", y - 200.0f).onClick.AddListener(WithSound(actions.main));
    if (actions.name) {
        DialogLook::AddSmallButton(scene, root, "Name", "NAME", "button", y - 355.0f).onClick.AddListener(WithSound(actions.name));
    }
    DialogLook::BringToFront(scene, root);
    return root;
}

}  // namespace blockshot
