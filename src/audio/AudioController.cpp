#include "audio/AudioController.h"

#include <nlohmann/json.hpp>

#include <vector>

#include "core/Define.h"
#include "core/GameDataManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/resources/LoadContext.h"
#include "platform/resources/PropsReader.h"
#include "platform/resources/ResourceStore.h"
#include "platform/scene/Scene.h"
#include "pool/PoolKeys.h"
#include "pool/PoolManager.h"
#include "pool/PoolStock.h"

namespace blockshot {

AudioController::Props AudioController::Define(const engine::PropsReader& reader) {
    Props props;
    props.music = reader.String("music");
    return props;
}

void AudioController::Load(const engine::ComponentProps& authored, engine::LoadContext& ctx) {
    // The scene names the music source; otherwise it is the audio root's own source.
    if (const auto& music = static_cast<const Props&>(authored).music) {
        BGMAudioSource = ctx.Node(*music).GetComponent<engine::AudioSource>();
        if (!BGMAudioSource) ctx.Fail("the music node has no AudioSource");
    }
}

void AudioController::Awake() {
    s_instance = this;
    if (!BGMAudioSource) BGMAudioSource = GetComponent<engine::AudioSource>();
}

void AudioController::Start() {
    // The carriers play under this node: room for the pool's stock of them besides its own.
    gameObject().ReserveChildren(gameObject().childCount() + kSoundStock);
    for (std::string_view name : {Define::SoundMain, Define::SoundGame, Define::SoundButton, Define::SoundHit,
                                  Define::SoundItem, Define::SoundDeath, Define::SoundExcellent}) {
        ResAudioClipToDic(name);
        // Its count too, at 0 (never asked for): the first pickup's sound, minutes into a
        // run, then makes nothing.
        AudioDictionary.emplace(std::string(name), 0);
    }
}

int AudioController::countOf(std::string_view name) const {
    auto it = AudioDictionary.find(name);
    return it == AudioDictionary.end() ? 0 : it->second;
}

void AudioController::SoundPlay(std::string_view audioname, float volume) {
    auto it = AudioDictionary.find(audioname);
    if (it == AudioDictionary.end()) it = AudioDictionary.emplace(std::string(audioname), 0).first;
    if (it->second == 0) {
        it->second = 1;  // the first request opens the count
    } else if (it->second > MaxAudioCount) {
        return;
    }
    engine::AudioClip* clip = GetAudioClip(audioname, eResType::CLIP);
    if (!clip) return;
    PlayClipEnd(clip, it->first);
    PlayClip(clip, volume, audioname);
    ++it->second;
}

void AudioController::PlayClipEnd(engine::AudioClip* clip, std::string_view name) {
    if (!clip) return;
    // The count lives in a map node, so its address is stable; capturing one pointer keeps
    // the callable inside std::function's own storage (no allocation per sound).
    int* count = &AudioDictionary.find(name)->second;
    Invoke([count] { --*count; }, clip->length() * clock().timeScale());
}

void AudioController::PlayClip(engine::AudioClip* clip, float volume, std::string_view /*name*/) {
    if (!clip) return;
    engine::GameObject* carrier =
        PoolManager::Instacne()->GetGameObject(PoolKeys::Sound, GameDataManager::Instance()->m_pfbSound);
    if (!carrier) return;
    carrier->SetParent(&gameObject());
    engine::AudioSource* source = carrier->GetComponent<engine::AudioSource>();
    if (!source) source = &carrier->AddComponent<engine::AudioSource>();
    PlayClipEndDestroy(clip, carrier);
    source->SetPitch(1.0f);
    source->SetVolume(volume);
    source->SetClip(clip);
    source->Play();
    LastAudioSource = source;
}

void AudioController::PlayClipEndDestroy(engine::AudioClip* clip, engine::GameObject* carrier) {
    if (!carrier || !clip) return;
    Invoke(
        [carrier] {
            if (auto* source = carrier->GetComponent<engine::AudioSource>()) source->SetClip(nullptr);
            PoolManager::Instacne()->Recycle(carrier);
        },
        clip->length() * clock().timeScale());
}

void AudioController::SoundPause(std::string_view /*audioname*/) {
    if (LastAudioSource) LastAudioSource->Pause();
}

void AudioController::SoundAllPause() {
    std::vector<engine::AudioSource*> sources;
    scene().FindObjectsOfType(sources);
    for (engine::AudioSource* s : sources) s->Pause();
}

void AudioController::SoundStop(std::string_view audioname) {
    std::vector<engine::AudioSource*> sources;
    scene().FindObjectsOfType(sources);
    engine::AudioClip* clip = GetAudicClipInDic(audioname);
    if (!clip) return;
    for (engine::AudioSource* s : sources) {
        if (s->clip() == clip) s->SetClip(nullptr);
    }
}

void AudioController::BGMPlay(std::string_view bgmname, float volume) {
    if (bgmname.empty()) return;
    engine::AudioClip* clip = GetAudioClip(bgmname, eResType::CLIP);
    if (!clip) return;
    PlayBGMAudioClip(clip, volume, true, bgmname);
}

void AudioController::PlayBGMAudioClip(engine::AudioClip* clip, float volume, bool /*isloop*/, std::string_view /*name*/) {
    engine::GameObject* loop = gameObject().Find("LoopSound");
    engine::AudioSource* source = loop ? loop->GetComponent<engine::AudioSource>() : nullptr;
    if (!source) return;
    source->SetClip(clip);
    source->SetVolume(volume);
    source->SetLoop(true);
    source->SetPitch(1.0f);
    source->Play();
    BGMAudioSource = source;
}

void AudioController::PlayLoopBGMAudioClip(engine::AudioClip* clip, float volume, std::string_view name) {
    PlayBGMAudioClip(clip, volume, true, name);
}

void AudioController::PlayOnceBGMAudioClip(engine::AudioClip* clip, float volume, std::string_view name) {
    PlayBGMAudioClip(clip, volume, false, name);
}

void AudioController::BGMPause() {
    if (BGMAudioSource) BGMAudioSource->Pause();
}

void AudioController::BGMReplay() {
    if (!BGMAudioSource) return;
    BGMAudioSource->SetVolume(m_fMainVolume);
    BGMAudioSource->Play();
}

void AudioController::BGMSetVolume(float volume) {
    if (BGMAudioSource) BGMAudioSource->SetVolume(volume);
}

engine::AudioClip* AudioController::GetAudioClip(std::string_view aduioname, eResType type) {
    if (type != eResType::CLIP) return nullptr;
    if (engine::AudioClip* cached = GetAudicClipInDic(aduioname)) return cached;
    return GetResAudioClip(aduioname);
}

engine::AudioClip* AudioController::LoadClipResource(std::string_view name) {
    engine::ResourceStore* resources = scene().services().resources;
    if (!resources) return nullptr;
    std::string path(ResourcePath);
    path += name;
    return resources->LoadClip(path);
}

engine::AudioClip* AudioController::GetResAudioClip(std::string_view name) {
    engine::AudioClip* clip = LoadClipResource(name);
    if (m_dicAudioClip.find(name) == m_dicAudioClip.end()) m_dicAudioClip.emplace(std::string(name), clip);
    return clip;
}

void AudioController::ResAudioClipToDic(std::string_view name) {
    if (m_dicAudioClip.find(name) != m_dicAudioClip.end()) return;
    if (engine::AudioClip* clip = LoadClipResource(name)) m_dicAudioClip.emplace(std::string(name), clip);
}

engine::AudioClip* AudioController::GetAudicClipInDic(std::string_view name) const {
    auto it = m_dicAudioClip.find(name);
    return it == m_dicAudioClip.end() ? nullptr : it->second;
}

void AudioController::OnDestroy() {
    if (s_instance == this) s_instance = nullptr;
}

}  // namespace blockshot
