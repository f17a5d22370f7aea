/*
 * Checks the animator: which state plays, what its clip does to sprite, scale, alpha and position,
 * when end events are sent, and which mistakes in the JSON are refused. Rig builds one object from
 * JSON and steps the AnimationSystem directly, without the scene's frame loop. The "Index" integer
 * picks the state, and a change to it is taken up in the next step, so tests set it and then run
 * at least one frame. Index 0 is the idle state "New State", which restores what clips have
 * changed.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimationSystem.h"
#include "platform/anim/Animator.h"
#include "platform/resources/LoadContext.h"
#include "platform/resources/Sprite.h"
#include "platform/scene/Scene.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

#include "support/PropsFixture.h"

using namespace engine;

namespace {

// Sits on the same object as the animator and receives its events. The name is recorded before the
// callback runs, so an event counts even if the callback disables the object.
class EventLog : public Component {
public:
    std::vector<std::string> events;
    std::function<void(std::string_view)> onEvent;
    void OnAnimationEvent(std::string_view name) override {
        events.emplace_back(name);
        if (onEvent) onEvent(name);
    }
};

// Sprites without pixels, by name; scale 1.
class SpriteContext : public LoadContext {
public:
    explicit SpriteContext(float scale = 1.0f) : m_scale(scale) {}
    float canvasScale() const override { return m_scale; }
    ResourceStore& resources() override { throw TemplateError("no resources here"); }
    GameObject& Node(std::string_view) override { throw TemplateError("no nodes here"); }
    // Makes a sprite the first time a name is asked for and returns that same one afterwards. The
    // context owns the sprites, and holding them by pointer keeps their addresses steady as the
    // map grows. The name "missing" stands for an unknown sprite.
    const Sprite& SpriteNamed(std::string_view name) {
        if (name == "missing") Fail("no sprite 'missing'");
        auto& s = m_sprites[std::string(name)];
        if (!s) s = std::make_unique<Sprite>(std::string(name), nullptr);
        return *s;
    }
    [[noreturn]] void Fail(std::string_view message) const override { throw TemplateError(std::string(message)); }

private:
    float m_scale;
    std::map<std::string, std::unique_ptr<Sprite>> m_sprites;
};

// Times to know when reading the tests: "Play" shows two frames over 0.4 s, 0.2 s each, and "Spin"
// shows five over 0.5 s, 0.1 s each. "Big" has a single scale key, with separate x and y values. A
// scale key may hold one number for both axes or a pair.
constexpr const char* kBoom = R"({"type":"Animator","defaultIndex":1,"states":[
  {"name":"Play","index":1,"clip":{"duration":0.4,"frames":["boom_1","boom_2"],
    "scale":[[0,0.5],[0.4,1.2]],"alpha":[[0,1],[0.4,0]],"offset":[[0,[0,0]],[0.4,[0,40]]],
    "endEvent":"SetCrumpleZoneAnimation","loop":false}},
  {"name":"Big","index":3,"clip":{"duration":0.2,"scale":[[0,[2,3]]],"endEvent":"BigDone"}},
  {"name":"Spin","index":4,"clip":{"duration":0.5,"loop":true,"frames":["a","b","c","d","e"]}}]})";

struct Rig {
    explicit Rig(const char* json = kBoom, bool withGroup = false) {
        scene.services().animation = &animation;
        // The object stays detached until its sprite is set and its states are loaded. Adopt then
        // wakes it complete, so the default state plays at once and "rest" is the sprite that idle
        // returns to.
        auto detached = scene.CreateDetached("effect");
        image = &detached->AddComponent<Image>();
        image->SetSprite(&ctx.SpriteNamed("rest"));
        if (withGroup) group = &detached->AddComponent<CanvasGroup>();
        animator = &detached->AddComponent<Animator>();
        log = &detached->AddComponent<EventLog>();
        defined = propstest::Load(*animator, nlohmann::json::parse(json), ctx);
        object = &scene.Adopt(std::move(detached));
    }
    void Frames(int n, float dt = 0.05f) {
        // Steps only the animation system; the scene's clock and updates do not run.
        for (int i = 0; i < n; ++i) animation.Advance(dt);
    }
    const std::string& SpriteName() const { return image->sprite()->name(); }

    AnimationSystem animation;  // outlives the scene
    Scene scene{{900.0f, 1600.0f}};
    SpriteContext ctx;
    propstest::Defined<Animator> defined;  // holds the frames' sprites
    // These pointers only observe: the scene owns the object and the object its components. The
    // group stays null unless the rig was built with one.
    GameObject* object = nullptr;
    Image* image = nullptr;
    CanvasGroup* group = nullptr;
    Animator* animator = nullptr;
    EventLog* log = nullptr;
};

TEST(Animator, APooledEffectPlaysItsClipOnActivationAndEndsOnce) {
    Rig rig;
    // Shown at once, before any animation step.
    EXPECT_TRUE(rig.animator->IsInState("Play"));
    EXPECT_EQ(rig.SpriteName(), "boom_1");
    EXPECT_FLOAT_EQ(rig.object->transform().localScale().x, 0.5f);

    struct Sample {
        int frames;
        const char* sprite;
        float scale, alpha, offsetY;
    };
    // Steps of 0.05 s; frames switch half way through; everything else is linear.
    for (const Sample s : {Sample{2, "boom_1", 0.675f, 0.75f, 10.0f}, Sample{2, "boom_2", 0.85f, 0.5f, 20.0f},
                           Sample{4, "boom_2", 1.2f, 0.0f, 40.0f}}) {
        // The counts add up: 2, 4 and 8 steps reach 0.1, 0.2 and 0.4 s. At 0.1 s, a quarter of the
        // clip, scale is 0.5 + 0.7 * 0.25 = 0.675, alpha is 0.75 and the offset is 10.
        rig.Frames(s.frames);
        EXPECT_EQ(rig.SpriteName(), s.sprite);
        EXPECT_NEAR(rig.object->transform().localScale().x, s.scale, 1e-4);
        EXPECT_NEAR(rig.image->color().a, s.alpha, 1e-4);
        EXPECT_NEAR(rig.object->transform().anchoredPosition().y, s.offsetY, 1e-3);
    }
    EXPECT_EQ(rig.log->events, std::vector<std::string>{"SetCrumpleZoneAnimation"});
    rig.Frames(10);
    EXPECT_EQ(rig.log->events.size(), 1u) << "the end event is sent once";
    EXPECT_TRUE(rig.animator->IsInState("Play")) << "holds its last frame";
    EXPECT_EQ(rig.SpriteName(), "boom_2");

    // Back to idle: what the clip animated goes back to how the object woke.
    rig.animator->SetInteger("Index", 0);
    // The new index is taken up only in a step, so one is needed before the idle state can be
    // checked.
    rig.Frames(1);
    EXPECT_EQ(rig.animator->currentStateName(), "New State");
    EXPECT_EQ(rig.SpriteName(), "rest");
    EXPECT_FLOAT_EQ(rig.object->transform().localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(rig.image->color().a, 1.0f);
    EXPECT_FLOAT_EQ(rig.object->transform().anchoredPosition().y, 0.0f);

    // Handed back and taken out again: the default state plays afresh.
    rig.object->SetActive(false);
    rig.object->SetActive(true);
    // Enabling sets the index back to defaultIndex, replacing the 0 set above.
    EXPECT_EQ(rig.animator->GetInteger("Index"), 1);
    EXPECT_TRUE(rig.animator->IsInState("Play"));
    EXPECT_EQ(rig.SpriteName(), "boom_1");
    // Eight steps of 0.05 s run the whole 0.4 s clip again, which sends its end event a second
    // time.
    rig.Frames(8);
    EXPECT_EQ(rig.log->events.size(), 2u);
}

TEST(Animator, IndexSetAfterActivationChoosesTheState) {
    Rig rig(R"({"type":"Animator","states":[
      {"name":"Level1","index":1,"clip":{"duration":0.1,"endEvent":"Done1"}},
      {"name":"Level3","index":3,"clip":{"duration":0.1,"endEvent":"Done3"}}]})");
    // Without a defaultIndex the animator starts idle.
    EXPECT_TRUE(rig.animator->IsInState("New State"));
    rig.Frames(5);
    EXPECT_TRUE(rig.log->events.empty()) << "idle plays nothing";

    rig.animator->SetInteger("Index", 3);
    EXPECT_TRUE(rig.animator->IsInState("New State")) << "the change waits for the animation step";
    // The step that takes up the new index also moves the clip, so two steps of 0.05 s are enough
    // to end a 0.1 s clip.
    rig.Frames(2);
    EXPECT_TRUE(rig.animator->IsInState("Level3"));
    EXPECT_EQ(rig.log->events, std::vector<std::string>{"Done3"});

    rig.animator->SetInteger("Index", 7);  // bound to nothing: stay
    rig.Frames(1);
    EXPECT_TRUE(rig.animator->IsInState("Level3"));
    rig.animator->SetInteger("Index", 1);  // from any state
    rig.Frames(2);
    EXPECT_EQ(rig.log->events, (std::vector<std::string>{"Done3", "Done1"}));
}

TEST(Animator, EndEventHandlersMayRecycleTheEffect) {
    Rig rig;
    // The effect's handler resets "Index" and hands it back, as the effects do.
    rig.log->onEvent = [&](std::string_view) {
        // This runs in the middle of Advance, so the animator is disabled while the system is
        // working through its animators. The second animator must still get its full time, which
        // the scale check at the end proves.
        rig.animator->SetInteger("Index", 0);
        rig.object->SetActive(false);
    };
    GameObject& second = rig.scene.CreateObject("second");
    second.AddComponent<Image>();
    auto& secondAnimator = second.AddComponent<Animator>();
    SpriteContext ctx;
    const auto secondDefined = propstest::Load(secondAnimator, nlohmann::json::parse(kBoom), ctx);
    // CreateObject made this object active before its states were loaded, so it has to be switched
    // off and on to enter the default state.
    second.SetActive(false);
    second.SetActive(true);  // enabled with its states: plays from the start

    rig.Frames(8);
    EXPECT_FALSE(rig.object->activeInHierarchy());
    EXPECT_EQ(rig.log->events.size(), 1u);
    // The disabled animator has left the system, and only the second one is still counted.
    EXPECT_EQ(rig.animation.animatorCount(), 1u);
    EXPECT_FLOAT_EQ(rig.object->transform().anchoredPosition().y, 0.0f) << "offset taken back when disabled";
    EXPECT_NEAR(second.transform().localScale().x, 1.2f, 1e-4);
}

TEST(Animator, OffsetsAreDeltasSoTheGameMayPlaceTheObject) {
    Rig rig;
    rig.Frames(2);  // 10 up
    rig.object->transform().SetAnchoredPosition({300, 500});  // placed by the game mid-clip
    // The clip had already added 10 when the object was placed at y = 500. The remaining steps add
    // only the other 30 of its 40, so it ends at 530 and not at 540.
    rig.Frames(6);
    EXPECT_NEAR(rig.object->transform().anchoredPosition().x, 300.0f, 1e-4);
    EXPECT_NEAR(rig.object->transform().anchoredPosition().y, 530.0f, 1e-3);
}

TEST(Animator, AlphaGoesToTheCanvasGroupWhenThereIsOne) {
    Rig rig(kBoom, /*withGroup*/ true);
    // Four steps are 0.2 s, half of the clip, so the fade from 1 to 0 stands at 0.5. It must land
    // on the group alone, leaving the image's own alpha at 1.
    rig.Frames(4);
    EXPECT_NEAR(rig.group->alpha(), 0.5f, 1e-4);
    EXPECT_FLOAT_EQ(rig.image->color().a, 1.0f);
}

TEST(Animator, LoopingClipsWrapAndNeverEnd) {
    Rig rig;
    rig.animator->SetInteger("Index", 4);
    // A step of zero length takes up the new state without moving the clip, so its very first
    // frame can be seen.
    rig.Frames(1, 0.0f);
    EXPECT_EQ(rig.SpriteName(), "a");
    rig.Frames(7, 0.1f);  // 0.7 s = 0.2 s into the second lap
    EXPECT_EQ(rig.SpriteName(), "c");
    EXPECT_TRUE(rig.log->events.empty());
    // Leaving a state for another does not restore; only idle does.
    rig.animator->SetInteger("Index", 3);
    rig.Frames(1);
    // The single scale key holds for the whole clip, and x and y keep their separate values.
    EXPECT_FLOAT_EQ(rig.object->transform().localScale().x, 2.0f);
    EXPECT_FLOAT_EQ(rig.object->transform().localScale().y, 3.0f);
}

TEST(AnimatorLoad, MistakesNameTheKey) {
    // The key is text that the error message must contain: the path of the bad entry, or in the
    // last case the name of the sprite.
    struct Case {
        const char* json;
        const char* key;
    };
    // The rules behind these cases: unknown keys are refused; index 0 and the name "New State"
    // belong to idle; a clip and its duration are required; key times stay within the duration, so
    // 0.6 in a 0.5 s clip fails, and never go back, so 0.2 after 0.5 fails; an offset needs two
    // numbers; a looping clip needs a duration above zero; no two states share an index; and
    // defaultIndex must belong to a state.
    const Case cases[] = {
        {R"({"state":[]})", "state"},
        {R"({"states":[{"name":"A","index":0,"clip":{"duration":1}}]})", "states[0].index"},
        {R"({"states":[{"name":"New State","index":1,"clip":{"duration":1}}]})", "states[0].name"},
        {R"({"states":[{"name":"A","index":1}]})", "states[0].clip"},
        {R"({"states":[{"name":"A","index":1,"clip":{}}]})", "states[0].clip.duration"},
        {R"({"states":[{"name":"A","index":1,"clip":{"duration":1,"fps":3}}]})", "states[0].clip.fps"},
        {R"({"states":[{"name":"A","index":1,"clip":{"duration":0.5,"alpha":[[0,1],[0.6,0]]}}]})",
         "states[0].clip.alpha[1]"},
        {R"({"states":[{"name":"A","index":1,"clip":{"duration":1,"scale":[[0.5,1],[0.2,2]]}}]})",
         "states[0].clip.scale[1]"},
        {R"({"states":[{"name":"A","index":1,"clip":{"duration":1,"offset":[[0,5]]}}]})", "states[0].clip.offset[0]"},
        {R"({"states":[{"name":"A","index":1,"clip":{"duration":0,"loop":true}}]})", "states[0].clip.duration"},
        {R"({"states":[{"name":"A","index":1,"clip":{"duration":1}}, {"name":"B","index":1,"clip":{"duration":1}}]})",
         "states[1].index"},
        {R"({"states":[{"name":"A","index":1,"clip":{"duration":1}}],"defaultIndex":2})", "defaultIndex"},
        {R"({"states":[{"name":"A","index":1,"clip":{"duration":1,"frames":["missing"]}}]})", "missing"},
    };
    for (const Case& c : cases) {
        Scene scene({900, 1600});
        SpriteContext ctx;
        Animator& a = scene.CreateObject("o").AddComponent<Animator>();
        try {
            propstest::Load(a, nlohmann::json::parse(c.json), ctx);
            // Records the failure without leaving the test, so the remaining cases still run.
            ADD_FAILURE() << "accepted " << c.json;
        } catch (const TemplateError& e) {
            EXPECT_NE(std::string(e.what()).find(c.key), std::string::npos) << e.what();
        }
    }
}

TEST(AnimatorLoad, OffsetsAreDesignUnitsTimesTheCanvasScale) {
    Scene scene({1080, 1920});
    SpriteContext ctx(1.2f);
    Animator& a = scene.CreateObject("o").AddComponent<Animator>();
    const auto defined = propstest::Load(a, nlohmann::json::parse(kBoom), ctx);
    ASSERT_EQ(a.def().states.size(), 3u);
    // The last key's 40 design units times the scale of 1.2 give 48. Scaling happens at load, so
    // the stored definition is already in pixels.
    EXPECT_FLOAT_EQ(a.def().states[0].clip.offset[1].value.y, 48.0f);
    EXPECT_EQ(a.def().states[0].clip.frames.size(), 2u);
    EXPECT_EQ(a.def().defaultIndex, 1);
}

}  // namespace
