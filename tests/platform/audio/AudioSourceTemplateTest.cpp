/*
 * Builds an AudioSource from a JSON template and checks that its properties arrive, or that a bad
 * one is refused by name. The fixture prepares an assets folder and registers the audio
 * components; Build then writes the template, loads it through a new store and instantiates it in
 * the scene. No AudioSystem is set up, so playing is a matter of the source's state alone.
 */
#include <unistd.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "TestWav.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/RegisterAudioComponents.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/LoadContext.h"
#include "platform/resources/ResourceStore.h"
#include "platform/resources/TemplateLoader.h"
#include "platform/scene/Scene.h"

using namespace engine;

namespace {

// An assets folder holding Sound/music.wav and one template, Prefabs/Music.json, whose
// AudioSource has the given properties.
class AudioSourceTemplate : public testing::Test {
protected:
    void SetUp() override {
        m_root = std::filesystem::temp_directory_path() / ("blockshot_audio_template_assets-" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_root / "Sound");
        std::filesystem::create_directories(m_root / "Prefabs");
        // 44100 frames at TestWav's default rate last the 2 s expected below. The folder stays
        // behind between tests of one run, so without the overwrite option the second copy would
        // throw.
        std::filesystem::copy_file(TestWav{.frames = 44100}.Write("music.wav"), m_root / "Sound" / "music.wav",
                                   std::filesystem::copy_options::overwrite_existing);
        RegisterAudioComponents(m_registry);
    }

    // The properties are pasted right after the type, so they must be empty or begin with a comma.
    GameObject& Build(const std::string& props) {
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before the store reads it.
        std::ofstream(m_root / "Prefabs" / "Music.json")
            << R"({"name": "Music", "components": [{"type": "AudioSource")" << props << "}]}";
        // A new store for each call cannot hand back a template loaded earlier under the same
        // name.
        m_store = std::make_unique<ResourceStore>(m_root);
        m_store->SetComponentRegistry(&m_registry);  // the store checks the properties as it loads
        const Template* tpl = m_store->LoadTemplate("Prefabs/Music");
        // The handler for TemplateError does not catch this type, so a null template cannot pass
        // for a proper refusal.
        if (!tpl) throw std::runtime_error("template did not load");
        return TemplateLoader(m_registry, *m_store).Instantiate(m_scene, *tpl);
    }

    std::filesystem::path m_root;
    ComponentRegistry m_registry;
    // Members are destroyed in reverse order, so the scene and its components go before the store
    // and the registry they were built from.
    std::unique_ptr<ResourceStore> m_store;
    Scene m_scene{{1080, 1920}};
};

TEST_F(AudioSourceTemplate, AppliesTheAuthoredPropertiesAndPlaysOnAwake) {
    GameObject& music = Build(R"(, "clip": "Sound/music", "volume": 0.5, "loop": true, "playOnAwake": true)");
    const AudioSource* source = music.GetComponent<AudioSource>();
    ASSERT_NE(source, nullptr);
    ASSERT_NE(source->clip(), nullptr);
    EXPECT_EQ(source->clip()->name(), "music");
    EXPECT_NEAR(source->clip()->length(), 2.0f, 1e-6f);
    // 0.5 has an exact float value, so plain equality holds.
    EXPECT_EQ(source->volume(), 0.5f);
    EXPECT_TRUE(source->loop());
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourceTemplate, RejectsWhatItCannotUseNamingTheProblem) {
    struct Case {
        const char* props;
        const char* mentions;
    };
    // One case each for a clip that is not there, a misspelt property name and a value of the
    // wrong type.
    for (const Case& c : {Case{R"(, "clip": "Sound/missing")", "Sound/missing"},
                          Case{R"(, "lop": true)", "lop"},
                          Case{R"(, "volume": "loud")", "volume"}}) {
        SCOPED_TRACE(c.props);
        try {
            Build(c.props);
            // Records the failure without leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << "built";
        } catch (const TemplateError& e) {
            EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("Music"), std::string::npos) << e.what();
        }
    }
}

}  // namespace
