// The audio controller in the real game: copies of a sound on pooled carriers, the cap of ten
// copies per name, muting by volume, the music and the sound setting.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "GameComponents.h"
#include "ResetClassWideState.h"
#include "ads/ADS.h"
#include "audio/AudioController.h"
#include "core/GameDataManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Clock.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "pool/PoolKeys.h"
#include "pool/PoolManager.h"
#include "support/SceneHarness.h"

namespace blockshot::test {
namespace {

using Controller = AudioController;

// The game booted on the real assets, one frame in: the clips are preloaded and the saved
// sound setting (on) is applied.
class AudioWorld : public ::testing::Test {
protected:
    void SetUp() override {
        ResetClassWideState();
        HarnessOptions options;
        options.registerComponents = RegisterGameComponents;
        options.loadMainScene = true;
        harness = std::make_unique<SceneHarness>(std::move(options));
        harness->Step();
        ASSERT_NE(Controller::Instance(), nullptr);
        ASSERT_EQ(Controller::m_fMainVolume, 1.0f);
        stocked = CarriersIdle();
    }
    void TearDown() override {
        harness.reset();
        ResetClassWideState();
    }

    Controller& audio() { return *Controller::Instance(); }
    engine::AudioClip& Clip(const char* name) {
        engine::AudioClip* clip = audio().GetAudicClipInDic(name);
        EXPECT_NE(clip, nullptr) << name << " was not preloaded";
        return *clip;
    }
    double now() { return harness->scene().clock().timeAsDouble(); }
    // One-shot carriers out of the pool: the audio root's active children besides the music.
    std::vector<engine::GameObject*> CarriersOut() {
        std::vector<engine::GameObject*> out;
        engine::GameObject& root = audio().gameObject();
        for (std::size_t i = 0; i < root.childCount(); ++i) {
            engine::GameObject* child = root.child(i);
            if (child->name() != "LoopSound" && child->activeSelf()) out.push_back(child);
        }
        return out;
    }
    std::size_t CarriersIdle() {
        const auto& pools = PoolManager::Instacne()->pools();
        auto it = pools.find(PoolKeys::Sound);
        return it == pools.end() ? 0 : it->second.size();
    }
    // Frames until the count of `name` falls below `count`; the game time that took.
    double SecondsUntilCountBelow(const char* name, int count) {
        const double start = now();
        for (int frame = 0; frame < 60 * 10 && audio().countOf(name) >= count; ++frame) harness->Step();
        return now() - start;
    }
    void SetVoice(bool voice) {
        GameDataManager::Instance()->m_playerData.m_bIsVoice = voice;
        GameDataManager::Instance()->UpdateSound();
    }

    std::unique_ptr<SceneHarness> harness;
    std::size_t stocked = 0;  // carriers the pool holds idle before any sound plays
};

TEST_F(AudioWorld, TheSevenSoundsArePreloadedAndOnlyClipsComeFromTheStore) {
    for (const char* name : {"main", "game", "button", "hit", "item", "death", "excellent"}) {
        EXPECT_NE(audio().GetAudicClipInDic(name), nullptr) << name;
    }
    EXPECT_EQ(audio().GetAudioClip("hit", Controller::eResType::CLIP), &Clip("hit"));
    EXPECT_EQ(audio().GetAudioClip("hit", Controller::eResType::AB), nullptr) << "even when cached";
    EXPECT_EQ(audio().GetAudioClip("music", Controller::eResType::AB), nullptr);
    EXPECT_NE(audio().GetAudioClip("music", Controller::eResType::CLIP), nullptr) << "loaded on demand";
}

TEST_F(AudioWorld, ACopyHoldsItsCountAndCarrierForExactlyTheClipsLength) {
    const float length = Clip("hit").length();
    ASSERT_GT(length, 3.0f * SceneHarness::kFrameTime);
    EXPECT_EQ(audio().countOf("hit"), 0) << "no entry before the first request";

    audio().SoundPlay("hit", 0.6f);
    EXPECT_EQ(audio().countOf("hit"), 2);
    ASSERT_EQ(CarriersOut().size(), 1u);
    engine::AudioSource* source = audio().lastSource();
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(&source->gameObject(), CarriersOut()[0]);
    EXPECT_EQ(source->clip(), &Clip("hit"));
    EXPECT_EQ(source->volume(), 0.6f);
    EXPECT_TRUE(source->isPlaying());

    harness->AdvanceSeconds(length - 2.0f * SceneHarness::kFrameTime);
    EXPECT_EQ(audio().countOf("hit"), 2) << "still playing";
    EXPECT_EQ(CarriersOut().size(), 1u);

    harness->AdvanceSeconds(3.0f * SceneHarness::kFrameTime);
    EXPECT_EQ(audio().countOf("hit"), 1);
    EXPECT_TRUE(CarriersOut().empty()) << "handed back";
    EXPECT_EQ(CarriersIdle(), stocked);
    EXPECT_EQ(source->clip(), nullptr) << "its clip was cleared on the way back";
}

// The cap of ten copies with the sound on and off: muted copies are played at volume 0 and
// behave the same in every other way.
class CopyCap : public AudioWorld, public ::testing::WithParamInterface<bool> {};

TEST_P(CopyCap, TenCopiesPlayAtOnceAndTheNextWaitsForOneToEnd) {
    const bool voice = GetParam();
    SetVoice(voice);
    const float volume = Controller::m_fMainVolume;
    ASSERT_EQ(volume, voice ? 1.0f : 0.0f);
    const float length = Clip("hit").length();
    ASSERT_GT(length, 3.0f * SceneHarness::kFrameTime);

    audio().SoundPlay("hit", volume);  // the first copy, two frames before the others
    engine::AudioSource* first = audio().lastSource();
    harness->Step(2);
    for (int i = 0; i < 9; ++i) audio().SoundPlay("hit", volume);
    ASSERT_EQ(audio().countOf("hit"), 11);
    ASSERT_EQ(CarriersOut().size(), 10u);
    for (engine::GameObject* carrier : CarriersOut()) {
        EXPECT_EQ(carrier->GetComponent<engine::AudioSource>()->volume(), volume);
    }
    engine::AudioSource* tenth = audio().lastSource();

    audio().SoundPlay("hit", volume);
    EXPECT_EQ(audio().countOf("hit"), 11) << "the eleventh copy is dropped";
    EXPECT_EQ(CarriersOut().size(), 10u) << "and takes no carrier";
    EXPECT_EQ(audio().lastSource(), tenth);

    // Other names have caps of their own.
    audio().SoundPlay("death", volume);
    EXPECT_EQ(audio().countOf("death"), 2);
    EXPECT_EQ(CarriersOut().size(), 11u);

    const double waited = SecondsUntilCountBelow("hit", 11);
    EXPECT_NEAR(waited, length - 2.0f * SceneHarness::kFrameTime, SceneHarness::kFrameTime)
        << "the first copy ends on time";
    EXPECT_EQ(audio().countOf("hit"), 10);
    audio().SoundPlay("hit", volume);
    EXPECT_EQ(audio().countOf("hit"), 11) << "there is room again";
    EXPECT_EQ(audio().lastSource(), first) << "on the first copy's carrier, handed back last";

    harness->AdvanceSeconds(std::max(length, Clip("death").length()) + 0.1f);
    EXPECT_EQ(audio().countOf("hit"), 1);
    EXPECT_EQ(audio().countOf("death"), 1);
    EXPECT_TRUE(CarriersOut().empty());
    EXPECT_EQ(CarriersIdle(), std::max<std::size_t>(stocked, 11u)) << "no carrier beyond the eleven out at once";
}

INSTANTIATE_TEST_SUITE_P(Sound, CopyCap, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? std::string("On") : std::string("Off"); });

TEST_F(AudioWorld, AReusedCarrierPlaysTheNewSoundAtPitchOneAndTheNewVolume) {
    audio().SoundPlay("hit", 1.0f);
    engine::AudioSource* first = audio().lastSource();
    harness->AdvanceSeconds(Clip("hit").length() + 0.05f);
    ASSERT_EQ(CarriersIdle(), stocked);
    EXPECT_EQ(first->clip(), nullptr);
    first->SetPitch(1.7f);  // as a carrier might come back from another use

    audio().SoundPlay("death", 0.25f);
    ASSERT_EQ(audio().lastSource(), first) << "the pool hands out the idle carrier";
    EXPECT_EQ(first->pitch(), 1.0f);
    EXPECT_EQ(first->volume(), 0.25f);
    EXPECT_EQ(first->clip(), &Clip("death"));
    EXPECT_TRUE(first->isPlaying());
    EXPECT_EQ(&first->gameObject(), CarriersOut().at(0));
}

TEST_F(AudioWorld, PauseStopsOnlyTheLatestCopyWhateverNameItIsGiven) {
    audio().SoundPlay("hit", 1.0f);
    engine::AudioSource* hit = audio().lastSource();
    audio().SoundPlay("death", 1.0f);
    engine::AudioSource* death = audio().lastSource();

    audio().SoundPause("hit");
    EXPECT_TRUE(death->isPaused());
    EXPECT_TRUE(hit->isPlaying());
    EXPECT_TRUE(audio().bgmSource()->isPlaying()) << "the music plays on";
}

TEST_F(AudioWorld, StopTakesTheNamedClipOffEverySourceAndAllPausePausesEverything) {
    audio().SoundPlay("hit", 1.0f);
    engine::AudioSource* hit1 = audio().lastSource();
    audio().SoundPlay("hit", 1.0f);
    engine::AudioSource* hit2 = audio().lastSource();
    audio().SoundPlay("death", 1.0f);
    engine::AudioSource* death = audio().lastSource();

    audio().SoundStop("hit");
    EXPECT_EQ(hit1->clip(), nullptr);
    EXPECT_EQ(hit2->clip(), nullptr);
    EXPECT_EQ(death->clip(), &Clip("death"));
    EXPECT_EQ(audio().countOf("hit"), 3) << "the copies still count until their time is up";
    audio().SoundStop("nosuch");
    EXPECT_EQ(death->clip(), &Clip("death"));

    audio().SoundAllPause();
    EXPECT_TRUE(death->isPaused());
    EXPECT_TRUE(audio().bgmSource()->isPaused());

    harness->AdvanceSeconds(Clip("death").length() + 0.05f);
    EXPECT_EQ(audio().countOf("hit"), 1);
    EXPECT_TRUE(CarriersOut().empty()) << "stopped copies go back on time";
}

TEST_F(AudioWorld, ANameWithoutAClipPlaysNothingAndKeepsACountOfOne) {
    audio().SoundPlay("hit", 1.0f);
    engine::AudioSource* last = audio().lastSource();
    for (int i = 0; i < 3; ++i) audio().SoundPlay("nosuch", 1.0f);
    EXPECT_EQ(audio().countOf("nosuch"), 1);
    EXPECT_EQ(audio().GetAudicClipInDic("nosuch"), nullptr);
    EXPECT_EQ(CarriersOut().size(), 1u);
    EXPECT_EQ(audio().lastSource(), last);
    // Stopping by that name changes nothing either.
    audio().SoundStop("nosuch");
    EXPECT_EQ(last->clip(), &Clip("hit"));
}

TEST_F(AudioWorld, TheSoundSettingPausesTheMusicAtVolumeZeroAndReplaysItAtOne) {
    engine::AudioSource& music = *audio().bgmSource();
    ASSERT_TRUE(music.isPlaying());

    SetVoice(false);
    EXPECT_EQ(Controller::m_fMainVolume, 0.0f);
    EXPECT_TRUE(music.isPaused());

    SetVoice(true);
    EXPECT_EQ(Controller::m_fMainVolume, 1.0f);
    EXPECT_TRUE(music.isPlaying());
    EXPECT_EQ(music.volume(), 1.0f) << "replayed at the main volume, not the scene's";
}

// The three ways to put music on the "LoopSound" source; all of them loop.
enum class MusicCall { BGMPlay, Loop, Once };
std::string MusicCallName(MusicCall c) {
    switch (c) {
        case MusicCall::BGMPlay: return "BGMPlay";
        case MusicCall::Loop: return "Loop";
        case MusicCall::Once: return "Once";
    }
    return "";
}
void PrintTo(MusicCall c, std::ostream* os) { *os << MusicCallName(c); }

class MusicSource : public AudioWorld, public ::testing::WithParamInterface<MusicCall> {};

TEST_P(MusicSource, LoopsTheClipOnTheLoopSoundAndBecomesTheMusic) {
    engine::AudioClip& clip = Clip("game");
    switch (GetParam()) {
        case MusicCall::BGMPlay: audio().BGMPlay("game", 0.4f); break;
        case MusicCall::Loop: audio().PlayLoopBGMAudioClip(&clip, 0.4f, "game"); break;
        case MusicCall::Once: audio().PlayOnceBGMAudioClip(&clip, 0.4f, "game"); break;
    }
    engine::AudioSource* loop = audio().gameObject().Find("LoopSound")->GetComponent<engine::AudioSource>();
    EXPECT_EQ(audio().bgmSource(), loop);
    EXPECT_EQ(loop->clip(), &clip);
    EXPECT_TRUE(loop->loop());
    EXPECT_EQ(loop->volume(), 0.4f);
    EXPECT_EQ(loop->pitch(), 1.0f);
    EXPECT_TRUE(loop->isPlaying());

    // The sound setting now works on the new music source.
    SetVoice(false);
    EXPECT_TRUE(loop->isPaused());
}

INSTANTIATE_TEST_SUITE_P(Calls, MusicSource, ::testing::Values(MusicCall::BGMPlay, MusicCall::Loop, MusicCall::Once),
                         [](const auto& info) { return MusicCallName(info.param); });

TEST_F(AudioWorld, MusicWithoutANameOrAClipChangesNothing) {
    engine::AudioSource* music = audio().bgmSource();
    engine::AudioSource* loop = audio().gameObject().Find("LoopSound")->GetComponent<engine::AudioSource>();
    engine::AudioClip* loopClip = loop->clip();

    audio().BGMPlay("", 1.0f);
    audio().BGMPlay("nosuch", 1.0f);
    EXPECT_EQ(audio().bgmSource(), music);
    EXPECT_EQ(loop->clip(), loopClip);
    EXPECT_TRUE(music->isPlaying());
}

}  // namespace
}  // namespace blockshot::test
