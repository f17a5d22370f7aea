/*
 * Checks against real SDL and SDL_mixer state that the audio system opens once, settles on the
 * dummy driver, and closes what it opened. The tests call Init, query SDL directly, then call
 * Shutdown and query again, so leftovers show up. The first test forces no driver itself, yet
 * expects the dummy one.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdlib>
#include <string>

#include "platform/audio/AudioSystem.h"

using namespace engine;

namespace {

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : m_name(name) {
        // The old value is copied before setenv runs, because setenv may invalidate the pointer
        // getenv returned.
        if (const char* old = std::getenv(name)) m_old = old, m_had = true;
        setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (m_had) {
            setenv(m_name, m_old.c_str(), 1);
        } else {
            unsetenv(m_name);
        }
    }

private:
    // Only the pointer is kept, so the name must outlive the guard; a string literal does.
    const char* m_name;
    std::string m_old;
    bool m_had = false;
};

TEST(AudioSystem, InitAndShutdownLeaveSdlAsTheyFoundIt) {
    ASSERT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    {
        AudioSystem audio;
        EXPECT_EQ(audio.Init(), AudioSystem::Backend::Dummy);
        EXPECT_TRUE(audio.mixerOpen());
        EXPECT_EQ(audio.driverName(), "dummy");
        EXPECT_NE(SDL_WasInit(SDL_INIT_AUDIO), 0u);
        // Passing -1 changes nothing and returns the current channel count.
        EXPECT_EQ(Mix_AllocateChannels(-1), AudioSystem::kChannelCount);
        EXPECT_EQ(audio.Init(), AudioSystem::Backend::Dummy) << "a second Init changes nothing";
        audio.Shutdown();
        EXPECT_EQ(audio.backend(), AudioSystem::Backend::Closed);
        EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
        EXPECT_EQ(Mix_QuerySpec(nullptr, nullptr, nullptr), 0);
        // Shutdown twice (here and in the destructor) is harmless.
    }
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
}

TEST(AudioSystem, FallsBackToTheDummyDriverWhenTheDeviceWillNotOpen) {
    ScopedEnv env("SDL_AUDIODRIVER", "no_such_driver");
    // Declared after env, so it is destroyed first, while the variable is still set.
    AudioSystem audio;
    EXPECT_EQ(audio.Init(), AudioSystem::Backend::Dummy);
    EXPECT_EQ(audio.driverName(), "dummy");
    audio.Shutdown();
    EXPECT_EQ(SDL_GetHint(SDL_HINT_AUDIODRIVER), std::string("no_such_driver"))
        << "the forced driver hint is taken back at shutdown";
}

}  // namespace
