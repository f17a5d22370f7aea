#pragma once
#include <optional>

#include "platform/resources/ComponentProps.h"
#include "platform/resources/PropsReader.h"
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/scene/Component.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace blockshot {

// Plays the game's one-shot sounds on pooled carriers and owns the music source. Every copy
// of a sound holds a carrier for exactly the clip's length; at most MaxAudioCount copies of
// one name play at once. Muting is volume 0, never skipped playback, so the timing and the
// pool behave the same with sound off.
class AudioController : public engine::Component {
public:
    enum class eResType { AB = 0, CLIP = 1 };

    static constexpr int MaxAudioCount = 10;
    static constexpr std::string_view ResourcePath = "Sound/";
    // Every caller passes this; 10 until the saved sound setting is applied at start-up.
    inline static float m_fMainVolume = 10.0f;

    static AudioController* Instance() { return s_instance; }

    void SoundPlay(std::string_view audioname, float volume);
    void SoundPause(std::string_view audioname);
    void SoundAllPause();
    void SoundStop(std::string_view audioname);
    void BGMPlay(std::string_view bgmname, float volume);
    void BGMPause();
    void BGMReplay();
    void BGMSetVolume(float volume);

    engine::AudioClip* GetAudioClip(std::string_view aduioname, eResType type);
    engine::AudioClip* GetResAudioClip(std::string_view name);
    void ResAudioClipToDic(std::string_view name);
    engine::AudioClip* GetAudicClipInDic(std::string_view name) const;
    void PlayClip(engine::AudioClip* clip, float volume, std::string_view name);
    void PlayBGMAudioClip(engine::AudioClip* clip, float volume, bool isloop, std::string_view name);
    void PlayLoopBGMAudioClip(engine::AudioClip* clip, float volume, std::string_view name);
    void PlayOnceBGMAudioClip(engine::AudioClip* clip, float volume, std::string_view name);

    // Copies of `name` still playing, plus one once the name has been asked for (0 before).
    int countOf(std::string_view name) const;
    engine::AudioSource* bgmSource() const { return BGMAudioSource; }
    engine::AudioSource* lastSource() const { return LastAudioSource; }

    struct Props : engine::ComponentProps {
        std::optional<std::string> music;  // node path of the music source
    };
    static Props Define(const engine::PropsReader& reader);
    void Load(const engine::ComponentProps& props, engine::LoadContext& ctx) override;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void PlayClipEnd(engine::AudioClip* clip, std::string_view name);
    void PlayClipEndDestroy(engine::AudioClip* clip, engine::GameObject* carrier);
    engine::AudioClip* LoadClipResource(std::string_view name);

    inline static AudioController* s_instance = nullptr;
    // Keyed by name with transparent lookup, so a request by string_view allocates nothing
    // once its name is known; node-based, so pointers to the counts stay valid.
    std::map<std::string, int, std::less<>> AudioDictionary;
    std::map<std::string, engine::AudioClip*, std::less<>> m_dicAudioClip;
    engine::AudioSource* BGMAudioSource = nullptr;
    engine::AudioSource* LastAudioSource = nullptr;
};

}  // namespace blockshot
