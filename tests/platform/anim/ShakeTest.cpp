/*
 * Checks position shakes, both queued in a Sequence that the AnimationSystem steps and run alone
 * through a ShakeMotion. A shake adds a changing offset to a rect and takes back exactly that
 * offset at the end, so moves made by others in the meantime survive. Directions come from a
 * seeded Random, which makes each path repeatable. Frames are 1/60 s, so a 0.1 s shake lasts about
 * six of them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "platform/anim/AnimationSystem.h"
#include "platform/anim/Sequence.h"
#include "platform/anim/ShakeMotion.h"
#include "platform/device/Random.h"
#include "platform/scene/Scene.h"

using namespace engine;

namespace {

struct ShakeRig {
    ShakeRig() {
        // Both services are in place before any object exists or any shake starts.
        scene.services().animation = &animation;
        scene.services().random = &random;
        block = &scene.CreateObject("block");
        block->transform().SetAnchoredPosition(rest);
    }
    RectTransform& rect() { return block->transform(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) animation.Advance(1.0f / 60.0f);
    }

    AnimationSystem animation;
    Random random{7};
    Scene scene{{1080.0f, 1920.0f}};
    GameObject* block = nullptr;
    // Fractional values make the exact comparisons strict: a leftover from adding and subtracting
    // offsets would show.
    const Vector2 rest{123.4567f, -89.0123f};
};

TEST(Shake, MovesWithinItsStrengthAndReturnsExactlyToRest) {
    ShakeRig rig;
    Sequence sequence;
    sequence.Append(ShakePosition(rig.rect(), 0.1f, 10.0f, 10, 90.0f, false, false));
    float farthest = 0.0f;
    // Five frames are 0.083 s, so every sample falls inside the 0.1 s shake.
    for (int i = 0; i < 5; ++i) {
        rig.Frames(1);
        const float d = (rig.rect().anchoredPosition() - rig.rest).Length();
        EXPECT_LE(d, 10.0f + 1e-3f);
        // The upper bound alone would also pass if nothing moved, so the greatest distance is kept
        // and checked too.
        farthest = std::max(farthest, d);
    }
    EXPECT_GT(farthest, 3.0f) << "it did shake";
    rig.Frames(3);
    EXPECT_EQ(rig.rect().anchoredPosition(), rig.rest);
    EXPECT_FALSE(sequence.isPlaying());
    EXPECT_EQ(rig.animation.sequenceCount(), 0u) << "an idle sequence costs nothing";
}

// A shake of the picture only: the rect's place never moves, its draw offset swings within
// the strength and comes back to nothing.
TEST(Shake, ADrawOnlyShakeMovesThePictureNotThePlace) {
    ShakeRig rig;
    Shake shake = ShakePosition(rig.rect(), 0.3f, 12.0f, 30, 60.0f, true, true);
    shake.drawOnly = true;
    ShakeMotion motion;
    Random own{99};
    // Driven by hand with its own Random; neither a Sequence nor the animation system takes part.
    motion.Start(shake, &own);
    float farthest = 0.0f;
    bool playing = true;
    // Forty frames are 0.67 s, more than twice the shake's length. The cap makes a motion that
    // never ends fail the check below instead of hanging.
    for (int i = 0; i < 40 && playing; ++i) {
        playing = motion.Advance(1.0f / 60.0f);
        EXPECT_EQ(rig.rect().anchoredPosition(), rig.rest);
        farthest = std::max(farthest, rig.rect().drawOffset().Length());
    }
    EXPECT_FALSE(playing);
    EXPECT_GT(farthest, 3.0f);
    EXPECT_LE(farthest, 12.0f + 1.0f) << "within its strength, give or take the snap to whole pixels";
    EXPECT_EQ(rig.rect().drawOffset(), (Vector2{}));
}

TEST(Shake, AppendedShakesPlayOneAfterAnother) {
    ShakeRig rig;
    Sequence sequence;
    for (int i = 0; i < 3; ++i) sequence.Append(ShakePosition(rig.rect(), 0.1f, 10.0f, 10, 90.0f, false, false));
    rig.Frames(13);  // 0.217 s: into the third shake
    EXPECT_TRUE(sequence.isPlaying());
    EXPECT_NE(rig.rect().anchoredPosition(), rig.rest);
    // 13 + 7 = 20 frames, just past the 18 that three shakes need.
    rig.Frames(7);
    EXPECT_FALSE(sequence.isPlaying());
    EXPECT_EQ(rig.rect().anchoredPosition(), rig.rest);

    // A hail of hits does not pile up shakes for long after.
    for (int i = 0; i < 50; ++i) sequence.Append(ShakePosition(rig.rect(), 0.1f, 10.0f));
    // Allows six frames each for the playing shake and kMaxPending waiting ones, plus two spare.
    // Fifty shakes played in full would need 300 frames.
    rig.Frames(static_cast<int>((Sequence::kMaxPending + 1) * 6 + 2));
    EXPECT_FALSE(sequence.isPlaying());
    EXPECT_EQ(rig.rect().anchoredPosition(), rig.rest);
}

TEST(Shake, AnObjectMovedMeanwhileKeepsItsNewPlace) {
    ShakeRig rig;
    Sequence sequence;
    sequence.Append(ShakePosition(rig.rect(), 0.2f, 10.0f, 20, 90.0f, true, true));
    rig.Frames(4);
    const Vector2 shaken = rig.rect().anchoredPosition();
    EXPECT_EQ(shaken.x, std::round(shaken.x - rig.rest.x) + rig.rest.x) << "snapping keeps whole-pixel offsets";
    // Moves the rect while the shake's offset is still in it. The end place is therefore rest plus
    // (0, -300), not the place set here, because the shake removes its own offset.
    rig.rect().SetAnchoredPosition(shaken + Vector2{0, -300});  // the row moved on
    rig.Frames(20);
    EXPECT_NEAR(rig.rect().anchoredPosition().x, rig.rest.x, 1e-3);
    EXPECT_NEAR(rig.rect().anchoredPosition().y, rig.rest.y - 300.0f, 1e-3);
}

TEST(Shake, DirectionsComeFromTheGamesRandom) {
    auto pathWith = [](std::uint32_t seed) {
        ShakeRig rig;
        // Reseeded before the shake is appended, so its directions are drawn from the chosen seed.
        // Each call builds a new rig, which leaves the seed as the only difference between paths.
        rig.random.Reseed(seed);
        Sequence sequence;
        sequence.Append(ShakePosition(rig.rect(), 0.1f, 10.0f));
        rig.Frames(2);
        return rig.rect().anchoredPosition();
    };
    EXPECT_EQ(pathWith(3), pathWith(3));
    EXPECT_NE(pathWith(3), pathWith(4));
}

TEST(Shake, ASequenceDestroyedMidShakeLeavesTheSystem) {
    ShakeRig rig;
    auto sequence = std::make_unique<Sequence>();
    sequence->Append(ShakePosition(rig.rect(), 0.5f, 10.0f));
    // Two frames into a 0.5 s shake, so the sequence is destroyed while it is still registered and
    // playing.
    rig.Frames(2);
    sequence.reset();
    EXPECT_EQ(rig.animation.sequenceCount(), 0u);
    rig.Frames(2);  // nothing dangles
}

}  // namespace
