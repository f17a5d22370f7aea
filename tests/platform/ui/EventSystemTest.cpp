/*
 * Drives pointer input from queue to handler: PostPointer queues events, ProcessPending works
 * through them against a scene, and button listeners and pads append what reaches them to one
 * shared log. Comparing the whole log checks who was told, in what order, and that nobody else
 * was. The tests vary what lies under the pointer, then what happens between press and release.
 * The last one needs no events and checks only the mapping from screen to world.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

using namespace engine;

namespace {

// Records the pointer events it receives.
class Pad : public Component, public IPointerDownHandler, public IDragHandler, public IPointerUpHandler {
public:
    // Keeps a reference, so several pads and buttons can write to the same log in order.
    explicit Pad(std::vector<std::string>& log) : m_log(log) {}
    void OnPointerDown(const PointerEventData& e) override { m_log.push_back(Name() + ".down " + Xy(e.position)); }
    void OnDrag(const PointerEventData& e) override { m_log.push_back(Name() + ".drag " + Xy(e.delta)); }
    // Logs where the press began, not where it ended, so an up entry repeats the coordinates of
    // its down entry.
    void OnPointerUp(const PointerEventData& e) override { m_log.push_back(Name() + ".up " + Xy(e.pressPosition)); }

private:
    std::string Name() const { return gameObject().name(); }
    // The cast drops fractions, which loses nothing here as the tests post whole coordinates.
    static std::string Xy(Vector2 v) { return std::to_string(static_cast<int>(v.x)) + "," + std::to_string(static_cast<int>(v.y)); }
    std::vector<std::string>& m_log;
};

// Each test gets a fresh scene, event system and log, so no held pointer or entry carries over.
class EventRouting : public ::testing::Test {
protected:
    // A 200 x 200 rect centred at (cx, cy), with an image that catches the pointer.
    GameObject& Panel(const char* name, GameObject* parent = nullptr, Vector2 centre = {450.0f, 800.0f}) {
        // The default centre is the middle of the 900 x 1600 scene, so panels made without one lie
        // on top of each other and a single click at 450,800 concerns them all.
        GameObject& o = scene.CreateObject(name, parent);
        o.transform().SetSizeDelta({200.0f, 200.0f});
        o.transform().SetPosition(Vector3{centre});
        o.AddComponent<Image>();
        return o;
    }
    Button& ButtonOn(GameObject& o, const char* label) {
        auto& b = o.AddComponent<Button>();
        // The label is captured as a bare pointer and must outlive the button; the tests pass
        // string literals.
        b.onClick.AddListener([this, label] { log.push_back(std::string(label) + ".click"); });
        return b;
    }
    void Click(Vector2 at) {
        // Both events carry id 0 and wait in the queue, so one ProcessPending call sees the
        // complete press and release.
        events.PostPointer({PointerKind::Down, at, 0});
        events.PostPointer({PointerKind::Up, at, 0});
        events.ProcessPending(scene);
    }

    Scene scene{Vector2{900.0f, 1600.0f}};
    EventSystem events;
    std::vector<std::string> log;
};

TEST_F(EventRouting, TheLastDrawnTargetUnderThePointerWins) {
    GameObject& back = Panel("back");
    ButtonOn(back, "back");
    GameObject& front = Panel("front");
    ButtonOn(front, "front");
    GameObject& child = Panel("child", &back);  // drawn after back, before front
    ButtonOn(child, "child");

    Click({450.0f, 800.0f});
    // A single entry also shows that the click stops at front and is not passed on to the buttons
    // beneath.
    EXPECT_EQ(log, (std::vector<std::string>{"front.click"}));
    EXPECT_EQ(EventSystem::Raycast(scene, {450.0f, 800.0f}), &front);

    // Outside every rect nothing is hit.
    EXPECT_EQ(EventSystem::Raycast(scene, {10.0f, 10.0f}), nullptr);

    // An inactive object drops out of the hit test. The click then goes to child, drawn after its
    // parent, and does not climb on to back, since child has a handler of its own.
    front.SetActive(false);
    log.clear();
    Click({450.0f, 800.0f});
    EXPECT_EQ(log, (std::vector<std::string>{"child.click"}));
}

TEST_F(EventRouting, AHitWithoutHandlerBubblesToTheNearestAncestorWithOne) {
    GameObject& button = Panel("button");
    ButtonOn(button, "button");
    GameObject& label = scene.CreateObject("label", &button);
    label.transform().SetSizeDelta({100.0f, 40.0f});
    label.AddComponent<Text>().SetText("Go");

    // The raycast reports the topmost graphic whether or not it handles anything; only the
    // delivery of the click climbs to the parent.
    EXPECT_EQ(EventSystem::Raycast(scene, {450.0f, 800.0f}), &label);
    Click({450.0f, 800.0f});
    EXPECT_EQ(log, (std::vector<std::string>{"button.click"}));
}

TEST_F(EventRouting, GraphicsThatAreNotTargetsOrDisabledLetThePointerThrough) {
    GameObject& back = Panel("back");
    ButtonOn(back, "back");
    GameObject& overlay = Panel("overlay");
    // Both panels are drawn after back and neither has a handler, so if either caught the pointer
    // the log would stay empty.
    overlay.GetComponent<Image>()->SetRaycastTarget(false);
    GameObject& hiddenImage = Panel("hiddenImage");
    hiddenImage.GetComponent<Image>()->SetEnabled(false);

    Click({450.0f, 800.0f});
    EXPECT_EQ(log, (std::vector<std::string>{"back.click"}));
}

TEST_F(EventRouting, CanvasGroupsDecideWhoSeesThePointer) {
    GameObject& page1 = Panel("page1");
    ButtonOn(page1, "page1");
    GameObject& page2 = Panel("page2");
    // The group sits on the parent, so each change below must reach inner through the tree.
    auto& group2 = page2.AddComponent<CanvasGroup>();
    GameObject& inner = Panel("inner", &page2);
    ButtonOn(inner, "inner");

    // An invisible group still catches the pointer...
    group2.SetAlpha(0.0f);
    Click({450.0f, 800.0f});
    EXPECT_EQ(log, (std::vector<std::string>{"inner.click"}));

    // ...a non-interactable one swallows it without clicking...
    log.clear();
    group2.SetInteractable(false);
    Click({450.0f, 800.0f});
    // Empty also means that page1 underneath was not clicked in its place.
    EXPECT_TRUE(log.empty());

    // ...and one that does not block raycasts lets it through to what lies beneath.
    group2.SetBlocksRaycasts(false);
    // page2's own image and inner both cover page1 and both belong to the group, so both must let
    // the pointer through.
    Click({450.0f, 800.0f});
    EXPECT_EQ(log, (std::vector<std::string>{"page1.click"}));
}

TEST_F(EventRouting, ANonInteractableButtonSwallowsTheClickAndLooksGrey) {
    GameObject& back = Panel("back");
    ButtonOn(back, "back");
    GameObject& front = Panel("front");
    Button& button = ButtonOn(front, "front");
    Image& image = *front.GetComponent<Image>();
    image.SetColor({1.0f, 0.5f, 0.0f, 1.0f});

    button.SetInteractable(false);
    Click({450.0f, 800.0f});
    EXPECT_TRUE(log.empty());
    // The set colour is kept and only the drawn one is multiplied by the disabled tint: red 1.0 *
    // 0.55 = 0.55, alpha 1.0 * 0.8 = 0.8.
    EXPECT_EQ(image.color(), (Color{1.0f, 0.5f, 0.0f, 1.0f}));
    EXPECT_NEAR(image.drawColor().r, 0.55f, 1e-6f);
    EXPECT_NEAR(image.drawColor().a, 0.8f, 1e-6f);

    button.SetInteractable(true);
    Click({450.0f, 800.0f});
    EXPECT_EQ(log, (std::vector<std::string>{"front.click"}));
    // Exact equality holds because the set colour was never altered, so nothing has to be divided
    // back out.
    EXPECT_EQ(image.drawColor(), (Color{1.0f, 0.5f, 0.0f, 1.0f}));
}

// A disabled button reads as disabled as a whole: its label and icon grey out with the plate,
// at any depth, while a control inside it keeps showing its own state.
TEST_F(EventRouting, ANonInteractableButtonGreysItsLabelAndIconButNotANestedControl) {
    GameObject& plate = Panel("plate");
    Button& button = ButtonOn(plate, "plate");
    // An object with no graphic or control of its own, so the tint has to pass through it to reach
    // the label.
    GameObject& content = scene.CreateObject("content", &plate);
    Text& label = scene.CreateObject("label", &content).AddComponent<Text>();
    label.SetColor({1.0f, 0.8f, 0.3f, 1.0f});
    Image& icon = scene.CreateObject("icon", &plate).AddComponent<Image>();
    GameObject& inner = Panel("inner", &plate);
    ButtonOn(inner, "inner");
    Image& innerPlate = *inner.GetComponent<Image>();
    Text& innerLabel = scene.CreateObject("innerLabel", &inner).AddComponent<Text>();

    button.SetInteractable(false);
    // Text and Image are different types; the casts give the list the single element type it
    // needs.
    for (const Graphic* graphic : {static_cast<const Graphic*>(&label), static_cast<const Graphic*>(&icon)}) {
        EXPECT_EQ(graphic->tint(), Selectable::kDisabledTint) << graphic->gameObject().name();
    }
    EXPECT_NEAR(label.drawColor().g, 0.8f * 0.55f, 1e-6f);
    EXPECT_EQ(label.color(), (Color{1.0f, 0.8f, 0.3f, 1.0f}));
    // The inner button was never switched off, so its plate and label keep the neutral tint
    // although they lie under the disabled plate.
    EXPECT_EQ(innerPlate.tint(), Color::White());
    EXPECT_EQ(innerLabel.tint(), Color::White());

    button.SetInteractable(true);
    EXPECT_EQ(label.drawColor(), (Color{1.0f, 0.8f, 0.3f, 1.0f}));
    EXPECT_EQ(icon.tint(), Color::White());
}

TEST_F(EventRouting, AClickNeedsTheReleaseOverTheTargetItWentDownOn) {
    // The panels span x 100 to 300 and 600 to 800, so no point lies on both.
    GameObject& left = Panel("left", nullptr, {200.0f, 800.0f});
    ButtonOn(left, "left");
    GameObject& right = Panel("right", nullptr, {700.0f, 800.0f});
    ButtonOn(right, "right");

    events.PostPointer({PointerKind::Down, {200.0f, 800.0f}, 0});
    events.PostPointer({PointerKind::Up, {700.0f, 800.0f}, 0});
    events.ProcessPending(scene);
    // Neither side clicks: left was pressed but not released on, right the reverse.
    EXPECT_TRUE(log.empty());

    // Moving away and back before the release still clicks.
    events.PostPointer({PointerKind::Down, {200.0f, 800.0f}, 0});
    events.PostPointer({PointerKind::Move, {700.0f, 800.0f}, 0});
    // Still on left but not where it was pressed: the click depends on the target, not on the
    // exact point.
    events.PostPointer({PointerKind::Move, {210.0f, 790.0f}, 0});
    events.PostPointer({PointerKind::Up, {210.0f, 790.0f}, 0});
    events.ProcessPending(scene);
    EXPECT_EQ(log, (std::vector<std::string>{"left.click"}));
}

TEST_F(EventRouting, DragsGoToThePressedAreaWithTheTravelSinceTheLastEvent) {
    GameObject& area = Panel("area");
    area.AddComponent<Pad>(log);

    events.PostPointer({PointerKind::Down, {400.0f, 800.0f}, 0});
    events.PostPointer({PointerKind::Move, {435.0f, 800.0f}, 0});
    events.PostPointer({PointerKind::Move, {435.0f, 800.0f}, 0});  // no travel: no drag
    events.ProcessPending(scene);
    // The press outlives the call that handled it, so the next batch continues the same drag.
    EXPECT_TRUE(events.isPointerHeld(0));
    // Dragging off the area keeps sending to it.
    events.PostPointer({PointerKind::Move, {900.0f, 700.0f}, 0});
    events.PostPointer({PointerKind::Up, {900.0f, 700.0f}, 0});
    events.PostPointer({PointerKind::Move, {100.0f, 100.0f}, 0});  // not held any more
    events.ProcessPending(scene);

    // Each drag is measured from the event before it, even across batches: 435 - 400 = 35, then
    // 900 - 435 = 465 and 700 - 800 = -100. The release adds no drag, as it comes where the last
    // move ended.
    EXPECT_EQ(log, (std::vector<std::string>{"area.down 400,800", "area.drag 35,0", "area.drag 465,-100",
                                             "area.up 400,800"}));
    EXPECT_FALSE(events.isPointerHeld(0));
}

TEST_F(EventRouting, ATargetDestroyedWhileThePointerIsHeldIsLeftAlone) {
    GameObject& area = Panel("area");
    area.AddComponent<Pad>(log);
    events.PostPointer({PointerKind::Down, {450.0f, 800.0f}, 0});
    events.ProcessPending(scene);

    scene.Destroy(area);
    // Carries the destruction out now, while pointer 0 is still held on the area.
    scene.FlushDestroys();
    GameObject& other = Panel("other");  // may reuse the freed memory
    ButtonOn(other, "other");

    events.PostPointer({PointerKind::Move, {460.0f, 800.0f}, 0});
    events.PostPointer({PointerKind::Up, {460.0f, 800.0f}, 0});
    events.ProcessPending(scene);
    // Only the first press is logged: the move and release reach neither the dead pad nor the new
    // button, which was never pressed although it lies under the pointer.
    EXPECT_EQ(log, (std::vector<std::string>{"area.down 450,800"}));
}

// Pointer state lives only while a pointer is held: any number of ids over a session cost
// nothing later, and the presses held at once are bounded.
TEST_F(EventRouting, LiftedPointersAreForgottenAndPressesPastTheBoundAreIgnored) {
    GameObject& area = Panel("area");
    area.AddComponent<Pad>(log);
    // Each id is lifted before the next goes down, so only one is held at a time and the bound is
    // not reached.
    for (int id = 0; id < 20000; ++id) {
        events.PostPointer({PointerKind::Down, {450.0f, 800.0f}, id});
        events.PostPointer({PointerKind::Up, {450.0f, 800.0f}, id});
    }
    events.ProcessPending(scene);
    EXPECT_EQ(log.size(), 40000u) << "every press and lift was handled";
    EXPECT_FALSE(events.isPointerHeld(0));
    EXPECT_FALSE(events.isPointerHeld(19999));

    log.clear();
    const int held = static_cast<int>(EventSystem::kMaxHeldPointers);
    // The <= posts one press more than may be held: ids 100 to 100 + held, the last of which is
    // refused.
    for (int id = 0; id <= held; ++id) events.PostPointer({PointerKind::Down, {450.0f, 800.0f}, 100 + id});
    events.PostPointer({PointerKind::Move, {460.0f, 800.0f}, 100 + held});  // the ignored one
    events.ProcessPending(scene);
    // One down entry for each accepted press; the refused pointer leaves neither a down nor a
    // drag.
    EXPECT_EQ(log.size(), static_cast<std::size_t>(held));
    EXPECT_TRUE(events.isPointerHeld(100 + held - 1));
    EXPECT_FALSE(events.isPointerHeld(100 + held)) << "one press too many";

    events.PostPointer({PointerKind::Up, {450.0f, 800.0f}, 100});
    // The lift comes first in the queue, so its place is free by the time this press is handled.
    // Having been refused once does not bar an id.
    events.PostPointer({PointerKind::Down, {450.0f, 800.0f}, 100 + held});
    events.ProcessPending(scene);
    EXPECT_TRUE(events.isPointerHeld(100 + held)) << "a lift makes room";
    EXPECT_FALSE(events.isPointerHeld(100));
}

TEST(PointerPlane, ScreenPointsAreWorldPointsOnTheRectsPlane) {
    Scene scene({900.0f, 1600.0f});
    GameObject& o = scene.CreateObject("area");
    o.transform().SetPosition({100.0f, 200.0f, 5.0f});
    Vector3 world;
    EXPECT_TRUE(ScreenPointToWorldPointInRectangle(o.transform(), {321.0f, 654.0f}, world));
    // x and y are the screen point itself, not an offset from the rect's position, while z = 5
    // comes from the rect.
    EXPECT_EQ(world, (Vector3{321.0f, 654.0f, 5.0f}));
}

}  // namespace
