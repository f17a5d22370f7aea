/*
 * Checks that an AudioSource plays, pauses and ends by the scene's game clock, and how an
 * AudioSystem shares out its mixer channels. Game time moves only when a test begins a frame of a
 * chosen length, so no test waits for real sound. The state tests run with and without a mixer and
 * expect the same answers except for channel(), which stays at -1 without one. The channel tests
 * open a mixer themselves and read the resulting volumes back from SDL_mixer.
 */
#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <memory>
#include <vector>

#include "TestWav.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/scene/Scene.h"

using namespace engine;

namespace {

// Every case runs twice: on the null mixer (no AudioSystem at all) and on SDL's dummy driver.
// The source's state must not tell them apart.
class AudioSourceState : public testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        if (GetParam()) {
            m_audio = std::make_unique<AudioSystem>();
            // A Null backend here would turn the mixer case into a second run of the null case, so
            // it ends the test.
            ASSERT_TRUE(m_audio->mixerOpen() || m_audio->Init() != AudioSystem::Backend::Null);
            // Sources reach the mixer through the scene's services. Leaving this unset is what
            // makes the null case.
            m_scene.services().audio = m_audio.get();
        }
        m_clip = AudioClip::FromFile(TestWav{}.Write("half_second.wav"), "hit");  // 0.5 s
        ASSERT_NE(m_clip, nullptr);
    }

    void Advance(float seconds) {
        // Frames of 0.1 s keep the arithmetic exact enough to test edges at 1 ms.
        m_scene.clock().BeginFrame(seconds);
    }

    // The source only borrows the clip, which the fixture owns.
    AudioSource& NewSource(bool loop = false) {
        auto& source = m_scene.CreateObject("source").AddComponent<AudioSource>();
        source.SetClip(m_clip.get());
        source.SetLoop(loop);
        return source;
    }

    bool mixer() const { return GetParam(); }

    std::unique_ptr<AudioSystem> m_audio;  // outlives the scene's sources
    Scene m_scene{{1080, 1920}};
    std::unique_ptr<AudioClip> m_clip;
};

TEST_P(AudioSourceState, PlaysForExactlyTheClipLengthOnTheGameClock) {
    AudioSource& source = NewSource();
    EXPECT_FALSE(source.isPlaying());
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    // Compares two truth values: a channel must be held with a mixer and must not be held without
    // one.
    EXPECT_EQ(source.channel() >= 0, mixer());
    // 0.499 s is just short of the 0.5 s clip, and the next 0.001 s brings the time to its length.
    // Reaching the length already counts as over.
    Advance(0.499f);
    EXPECT_TRUE(source.isPlaying());
    Advance(0.001f);
    EXPECT_FALSE(source.isPlaying()) << "over once the clip's length has passed";

    source.Play();  // a finished source starts again from the beginning
    // Had the old position been kept, the time would now be 0.9 s and the source would be over.
    Advance(0.4f);
    EXPECT_TRUE(source.isPlaying());
}

TEST_P(AudioSourceState, PauseFreezesThePositionAndPlayResumesIt) {
    AudioSource& source = NewSource();
    source.Play();
    Advance(0.2f);
    source.Pause();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(source.isPaused());
    // Twenty times the clip's length goes by, and none of it counts towards the position.
    Advance(10.0f);
    EXPECT_TRUE(source.isPaused()) << "a paused source never runs out";

    source.Play();
    EXPECT_TRUE(source.isPlaying());
    // 0.2 + 0.29 = 0.49 s is still inside the clip, and the 0.02 s after that makes 0.51 s and
    // ends it.
    Advance(0.29f);
    EXPECT_TRUE(source.isPlaying());
    Advance(0.02f);
    EXPECT_FALSE(source.isPlaying()) << "0.2 s before the pause + 0.3 s after it";
}

TEST_P(AudioSourceState, LoopingPlaysUntilStoppedOnTheMusicChannel) {
    AudioSource& music = NewSource(true);
    music.Play();
    // Looping is what sends a source to the music channel; the source has no separate setting for
    // it here.
    EXPECT_EQ(music.channel(), mixer() ? AudioSystem::kMusicChannel : -1);
    // 60 s is 120 times the clip's length, so only Stop can end it.
    Advance(60.0f);
    EXPECT_TRUE(music.isPlaying());
    music.Stop();
    EXPECT_FALSE(music.isPlaying());
    // Stop gives the channel back at once, without waiting for a frame.
    EXPECT_EQ(music.channel(), -1);
}

TEST_P(AudioSourceState, ChangingTheClipOrDisablingStops) {
    AudioSource& source = NewSource();
    source.Play();
    // Taking the clip away stops the source, and the Play that follows does nothing.
    source.SetClip(nullptr);
    EXPECT_FALSE(source.isPlaying());
    source.Play();
    EXPECT_FALSE(source.isPlaying()) << "nothing to play without a clip";

    source.SetClip(m_clip.get());
    source.Play();
    // Switching the object off stops the sound and releases its channel, and Play has no effect
    // until it is active again.
    source.gameObject().SetActive(false);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.channel(), -1);
    source.Play();
    EXPECT_FALSE(source.isPlaying()) << "an inactive source does not play";
}

TEST_P(AudioSourceState, PlayOnAwakeStartsEachTimeTheObjectIsEnabled) {
    // A detached object is not yet part of the scene, so setting the flag starts nothing. Adopt
    // brings it to life and the source starts then.
    auto detached = m_scene.CreateDetached("music");
    auto& source = detached->AddComponent<AudioSource>();
    source.SetClip(m_clip.get());
    source.SetPlayOnAwake(true);
    EXPECT_FALSE(source.isPlaying());
    // Adopt takes over the object itself, so the source reference still holds after the move.
    m_scene.Adopt(std::move(detached));
    EXPECT_TRUE(source.isPlaying());
    Advance(1.0f);
    EXPECT_FALSE(source.isPlaying());
    // The sound has run out by now. Switching the object off and on starts it anew, so the flag
    // works each time and not just at the first start.
    source.gameObject().SetActive(false);
    source.gameObject().SetActive(true);
    EXPECT_TRUE(source.isPlaying());
}

TEST_P(AudioSourceState, VolumeAndPitchAreKept) {
    AudioSource& source = NewSource();
    // Volumes outside 0 to 1 are brought to the nearer end, so 10 becomes 1 and -1 becomes 0.
    source.SetVolume(10.0f);
    EXPECT_EQ(source.volume(), 1.0f);
    source.SetVolume(-1.0f);
    EXPECT_EQ(source.volume(), 0.0f);
    source.SetPitch(1.5f);
    EXPECT_EQ(source.pitch(), 1.5f);
    source.Play();
    EXPECT_TRUE(source.isPlaying()) << "volume 0 still plays: muting must not change timing";
}

INSTANTIATE_TEST_SUITE_P(Mixer, AudioSourceState, testing::Bool(),
                         [](const auto& info) { return info.param ? "DummyDriver" : "NullMixer"; });

// Channels are handed out by the game clock too: one whose sound is over is reused, and when
// all are busy a source still keeps its timing, silently.
TEST(AudioChannels, FreedByTheGameClockAndNeverNeededForTiming) {
    AudioSystem audio;
    ASSERT_NE(audio.Init(), AudioSystem::Backend::Null);
    Scene scene({1080, 1920});
    scene.services().audio = &audio;
    const auto clip = AudioClip::FromFile(TestWav{}.Write("channels.wav"), "hit");
    ASSERT_NE(clip, nullptr);

    std::vector<AudioSource*> sources;
    // This makes one source more than there are channels for effects, because the music channel is
    // withheld from sources that do not loop.
    for (int i = 0; i < AudioSystem::kChannelCount; ++i) {
        auto& s = scene.CreateObject("s").AddComponent<AudioSource>();
        s.SetClip(clip.get());
        sources.push_back(&s);
    }
    for (int i = 0; i < AudioSystem::kChannelCount - 1; ++i) sources[i]->Play();
    EXPECT_EQ(audio.busyChannelCount(), AudioSystem::kChannelCount - 1) << "all but the music channel";

    AudioSource& extra = *sources.back();
    extra.Play();
    // No channel is left for this source, yet it counts as playing and keeps its time.
    EXPECT_EQ(extra.channel(), -1);
    EXPECT_TRUE(extra.isPlaying());

    // Pausing before the clock moves leaves this source at the start of its clip, so it is not
    // over when the others are.
    sources[3]->Pause();
    // 0.6 s is past the 0.5 s clip, so the unpaused sources are over, and the extra one starts
    // from the beginning with a channel of its own.
    scene.clock().BeginFrame(0.6f);
    extra.Play();
    EXPECT_GE(extra.channel(), 1) << "a finished sound's channel is reused";
    // The finished source has lost its channel to the new one and must not report it any longer,
    // or two sources would claim the same channel.
    EXPECT_EQ(sources[0]->channel(), -1) << "the first free channel went to the newcomer";
    EXPECT_GE(sources[3]->channel(), 1) << "a paused source keeps its channel";

    sources[3]->Stop();
    extra.Stop();
    audio.Shutdown();
    // After the shutdown no source may name a channel, including those that ran out and were never
    // stopped.
    for (AudioSource* s : sources) EXPECT_EQ(s->channel(), -1);
}

// The player's music and effects levels scale every source of their kind, at once for what
// is playing and from the start for what plays later.
TEST(AudioChannels, MasterLevelsScaleMusicAndEffectsApart) {
    AudioSystem audio;
    ASSERT_NE(audio.Init(), AudioSystem::Backend::Null);
    Scene scene({1080, 1920});
    scene.services().audio = &audio;
    const auto clip = AudioClip::FromFile(TestWav{}.Write("levels.wav"), "hit");
    ASSERT_NE(clip, nullptr);
    auto& music = scene.CreateObject("music").AddComponent<AudioSource>();
    music.SetClip(clip.get());
    music.SetLoop(true);
    auto& effect = scene.CreateObject("effect").AddComponent<AudioSource>();
    effect.SetClip(clip.get());
    effect.SetVolume(0.5f);
    music.Play();
    effect.Play();
    // A volume of -1 makes Mix_Volume return the current level without changing it.
    EXPECT_EQ(Mix_Volume(music.channel(), -1), MIX_MAX_VOLUME);
    EXPECT_EQ(Mix_Volume(effect.channel(), -1), MIX_MAX_VOLUME / 2);

    // The first level is for music and the second for effects. Music comes to 1 x 0.25 and the
    // effect to 0.5 x 0.5, so both end at a quarter of the maximum.
    audio.SetMasterVolumes(0.25f, 0.5f);
    EXPECT_EQ(Mix_Volume(music.channel(), -1), MIX_MAX_VOLUME / 4);
    EXPECT_EQ(Mix_Volume(effect.channel(), -1), MIX_MAX_VOLUME / 4);
    EXPECT_EQ(effect.volume(), 0.5f) << "the source keeps its own volume";

    auto& later = scene.CreateObject("later").AddComponent<AudioSource>();
    later.SetClip(clip.get());
    later.Play();
    // This source has full volume of its own and starts after the levels were set, so it plays at
    // 1 x 0.5 of the maximum.
    EXPECT_EQ(Mix_Volume(later.channel(), -1), MIX_MAX_VOLUME / 2);
    // Master levels are limited to 0 to 1 as well. The flag passed to masterVolume picks music
    // when true and effects when false.
    audio.SetMasterVolumes(7.0f, -1.0f);
    EXPECT_EQ(audio.masterVolume(true), 1.0f);
    EXPECT_EQ(audio.masterVolume(false), 0.0f);
    music.Stop();
    effect.Stop();
    later.Stop();
    audio.Shutdown();
}

}  // namespace
