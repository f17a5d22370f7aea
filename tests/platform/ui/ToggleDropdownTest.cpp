/*
 * Checks events, toggles and dropdowns at run time, from a bare Event up to clicks sent through
 * the EventSystem. Toggle and Dropdown both report changes through onValueChanged, and only when
 * the value really changes. Showing a dropdown copies its hidden item template once per option;
 * clicking a copy's toggle sets the dropdown's value and closes the list. The dropdown tests share
 * a fixture that builds this tree by hand and records each reported value in order.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/scene/Scene.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Signal.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

using namespace engine;

namespace {

// Event must cope with a listener list that changes in the middle of Invoke. Removing a listener
// must not skip the one after it, and one added during the call must not run until the next.
TEST(Signal, ListenersMayRemoveThemselvesAndAddOthersWhileItFires) {
    Event<int> event;
    std::vector<int> calls;
    // Declared ahead and captured by reference, because the id is only known once AddListener has
    // returned, while the listener needs it later to remove itself.
    int selfId = 0;
    selfId = event.AddListener([&](int v) {
        calls.push_back(v);
        // The listener goes on using its captures after this line, so Event has to keep a running
        // listener alive until its call returns.
        event.RemoveListener(selfId);
        event.AddListener([&](int w) { calls.push_back(100 + w); });
    });
    const int other = event.AddListener([&](int v) { calls.push_back(10 + v); });

    event.Invoke(1);  // the listener added now waits for the next Invoke
    EXPECT_EQ(calls, (std::vector<int>{1, 11}));
    // Leaves just the listener added during the first Invoke, so the second one records 100 + 2
    // and nothing else.
    event.RemoveListener(other);
    event.Invoke(2);
    EXPECT_EQ(calls, (std::vector<int>{1, 11, 102}));
    EXPECT_EQ(event.listenerCount(), 1u);

    event.RemoveAllListeners();
    event.Invoke(3);
    EXPECT_EQ(calls.size(), 3u);
}

TEST(ToggleValue, FiresOnlyOnChangeAndShowsItsGraphicWhileOn) {
    Scene scene({900.0f, 1600.0f});
    GameObject& o = scene.CreateObject("Toggle");
    o.AddComponent<Image>();
    auto& toggle = o.AddComponent<Toggle>();
    GameObject& check = scene.CreateObject("Checkmark", &o);
    auto& mark = check.AddComponent<Image>();
    toggle.SetGraphic(&mark);
    std::vector<bool> seen;
    const int id = toggle.onValueChanged.AddListener([&](bool on) { seen.push_back(on); });

    // A new toggle starts on, so this is no change and must stay silent.
    toggle.SetIsOn(true);  // already on
    EXPECT_TRUE(seen.empty());
    toggle.SetIsOn(false);
    EXPECT_FALSE(mark.enabled());
    // Calls the handler directly, with no EventSystem, so only the toggle's own reaction to a
    // click is tested.
    toggle.OnPointerClick({});  // a click flips it
    EXPECT_TRUE(toggle.isOn());
    EXPECT_TRUE(mark.enabled());
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));

    toggle.onValueChanged.RemoveListener(id);
    toggle.SetIsOn(false);
    EXPECT_EQ(seen.size(), 2u);

    // The toggle is off at this point, so a click that got through would turn it on.
    toggle.SetInteractable(false);
    toggle.OnPointerClick({});
    EXPECT_FALSE(toggle.isOn());
}

// A dropdown as a screen template lays it out: caption, and the hidden list with its item
// template (a toggle with a label and an image).
class DropdownFixture : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject& root = scene.CreateObject("Settings");
        root.transform().SetSizeDelta({300.0f, 80.0f});
        root.transform().SetPosition({450.0f, 800.0f, 0.0f});
        root.AddComponent<Image>();
        GameObject& caption = scene.CreateObject("Label", &root);
        captionText = &caption.AddComponent<Text>();
        GameObject& list = scene.CreateObject("Dropdown List", &root);
        list.transform().SetSizeDelta({300.0f, 300.0f});
        GameObject& viewport = scene.CreateObject("Viewport", &list);
        GameObject& content = scene.CreateObject("Content", &viewport);
        GameObject& item = scene.CreateObject("Item", &content);
        item.transform().SetSizeDelta({280.0f, 60.0f});
        item.transform().SetAnchoredPosition({0.0f, 100.0f});
        item.AddComponent<Image>();
        auto& itemToggle = item.AddComponent<Toggle>();
        GameObject& check = scene.CreateObject("Item Checkmark", &item);
        itemToggle.SetGraphic(&check.AddComponent<Image>());
        GameObject& label = scene.CreateObject("Item Label", &item);
        label.AddComponent<Text>();
        GameObject& image = scene.CreateObject("Item Image", &item);
        image.AddComponent<Image>();
        // The template and the list are hidden before the Dropdown is added, so Show has to bring
        // up both the list and the copies.
        item.SetActive(false);
        list.SetActive(false);

        dropdown = &root.AddComponent<Dropdown>();
        dropdown->SetCaptionText(captionText);
        dropdown->SetOptions({{"Sound", nullptr}, {"Vibration", nullptr}});
        // Attached after the options are set, so values starts empty and holds only what the tests
        // themselves cause.
        dropdown->onValueChanged.AddListener([this](int v) { values.push_back(v); });
        content_ = &content;
    }

    // Inactive objects are passed over, so the hidden template's toggle is left out and index 0 is
    // the first option. The pointers are good only while the list stays open, since closing it
    // removes the copies.
    std::vector<Toggle*> ItemToggles() const {
        std::vector<Toggle*> out;
        content_->GetComponentsInChildren(out);
        return out;
    }
    // Down and up are queued at the same point and handled in a single pass, which makes one
    // complete click by the time this returns.
    void Click(Vector2 at) {
        events.PostPointer({PointerKind::Down, at, 0});
        events.PostPointer({PointerKind::Up, at, 0});
        events.ProcessPending(scene);
    }
    // The position is the pivot's, so it is the middle of the rect only while the pivot is
    // central.
    static Vector2 Centre(const GameObject& o) { return o.transform().position().XY(); }

    Scene scene{Vector2{900.0f, 1600.0f}};
    EventSystem events;
    Dropdown* dropdown = nullptr;
    Text* captionText = nullptr;
    GameObject* content_ = nullptr;
    std::vector<int> values;
};

// Of the four calls only the first SetValue(1) changes anything: 0 is the starting value, the
// second 1 repeats, and 7 becomes 1.
TEST_F(DropdownFixture, ValueFiresOnlyOnChangeAndUpdatesTheCaption) {
    EXPECT_EQ(captionText->text(), "Sound");
    dropdown->SetValue(0);
    dropdown->SetValue(1);
    dropdown->SetValue(1);
    dropdown->SetValue(7);  // clamped to the last option: no change
    EXPECT_EQ(values, (std::vector<int>{1}));
    EXPECT_EQ(captionText->text(), "Vibration");
}

TEST_F(DropdownFixture, ShowCopiesTheTemplateOncePerOption) {
    // Set before opening, so the test can tell the chosen option's check mark from the first
    // one's.
    dropdown->SetValue(1);
    Click(Centre(dropdown->gameObject()));
    ASSERT_TRUE(dropdown->isShown());
    ASSERT_TRUE(dropdown->gameObject().Find("Dropdown List")->activeInHierarchy());

    // The template plus one copy for each of the two options. The counts are asserted, not just
    // expected, because the lines below index into them.
    ASSERT_EQ(content_->childCount(), 3u);
    EXPECT_FALSE(content_->child(0)->activeSelf());  // the template stays hidden
    const std::vector<Toggle*> toggles = ItemToggles();
    ASSERT_EQ(toggles.size(), 2u);
    EXPECT_EQ(toggles[0]->gameObject().name(), "Item 0: Sound");
    EXPECT_EQ(toggles[1]->gameObject().Find("Item Label")->GetComponent<Text>()->text(), "Vibration");
    EXPECT_FALSE(toggles[0]->isOn());
    EXPECT_TRUE(toggles[1]->isOn());
    // The copy's check mark is its own, not the template's.
    EXPECT_EQ(toggles[1]->graphic(), toggles[1]->gameObject().Find("Item Checkmark")->GetComponent<Image>());
    EXPECT_TRUE(toggles[1]->graphic()->enabled());
    EXPECT_FALSE(toggles[0]->graphic()->enabled());
    // One template height apart, from where the template sits.
    EXPECT_EQ(toggles[0]->transform().anchoredPosition(), (Vector2{0.0f, 100.0f}));
    // The template is 60 high and sits at y = 100, so the second copy belongs at 100 - 60 = 40.
    EXPECT_EQ(toggles[1]->transform().anchoredPosition(), (Vector2{0.0f, 40.0f}));
}

TEST_F(DropdownFixture, ClickingAnItemSelectsItAndClosesTheList) {
    dropdown->Show();
    Toggle* vibration = ItemToggles()[1];
    Click(Centre(vibration->gameObject()));

    EXPECT_EQ(values, (std::vector<int>{1}));
    EXPECT_FALSE(dropdown->isShown());
    EXPECT_FALSE(dropdown->gameObject().Find("Dropdown List")->activeSelf());
    // The copies leave the content as soon as the list closes, before destroyed objects are
    // flushed. The blocker is only looked for after the flush.
    EXPECT_EQ(content_->childCount(), 1u);
    scene.FlushDestroys();
    EXPECT_EQ(dropdown->gameObject().Find("Blocker"), nullptr);

    // Opened again in the same frame, the items count from 1 again.
    dropdown->Show();
    dropdown->Hide();
    dropdown->Show();
    // Opened twice with no flush in between: copies left over from the first opening would make
    // this 5.
    ASSERT_EQ(content_->childCount(), 3u);
    // Fetched again because the earlier toggles belonged to copies that are gone. The value is 1
    // by now, so choosing the first item is a real change and reports 0.
    Click(Centre(ItemToggles()[0]->gameObject()));
    EXPECT_EQ(values, (std::vector<int>{1, 0}));
}

TEST_F(DropdownFixture, ClickingOutsideTheListClosesItWithoutChoosing) {
    dropdown->Show();
    // The list is 300 wide around x = 450, so it covers 300 to 600 and this point lies well
    // outside it.
    Click({50.0f, 50.0f});
    EXPECT_FALSE(dropdown->isShown());
    EXPECT_TRUE(values.empty());
}

TEST_F(DropdownFixture, AnItemWhoseListenersWereRemovedKeepsTheListOpen) {
    // What a dropdown that keeps its list open does: drop the selection handler, add its own.
    dropdown->Show();
    std::vector<bool> flips;
    for (Toggle* t : ItemToggles()) {
        // The order matters: with the old listeners gone, switching a toggle on selects nothing,
        // and the new listener comes last so that it does not record that switch either. Both
        // toggles are then on, and the click below flips the first one to false.
        t->onValueChanged.RemoveAllListeners();
        t->SetIsOn(true);
        t->onValueChanged.AddListener([&](bool on) { flips.push_back(on); });
    }
    Click(Centre(ItemToggles()[0]->gameObject()));
    EXPECT_TRUE(dropdown->isShown());
    EXPECT_EQ(flips, (std::vector<bool>{false}));
    EXPECT_TRUE(values.empty());
}

TEST_F(DropdownFixture, ANonInteractableDropdownDoesNotOpen) {
    dropdown->SetInteractable(false);
    // Goes through a real click, since being interactable governs what the user can do; the other
    // tests open the list by calling Show directly.
    Click(Centre(dropdown->gameObject()));
    EXPECT_FALSE(dropdown->isShown());
}

}  // namespace
