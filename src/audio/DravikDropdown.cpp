#include "audio/DravikDropdown.h"

#include <nlohmann/json.hpp>

#include "core/GameDataManager.h"
#include "platform/resources/LoadContext.h"
#include "platform/resources/PropsReader.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "screens/ButtonSound.h"

namespace blockshot {

namespace {
// Indices into the game's toggle sprites.
constexpr std::size_t kSoundOn = 0;
constexpr std::size_t kVibrationOn = 1;
constexpr std::size_t kSoundOff = 2;
constexpr std::size_t kVibrationOff = 3;
// The caption node of the item template.
constexpr const char* kItemCaption = "Item Label";
}  // namespace

DravikDropdown::Props DravikDropdown::Define(const engine::PropsReader& reader) {
    Props props;
    static_cast<engine::Dropdown::Props&>(props) = engine::Dropdown::Define(reader);
    props.AlwaysCallback = reader.Bool("AlwaysCallback");
    return props;
}

void DravikDropdown::Load(const engine::ComponentProps& authored, engine::LoadContext& ctx) {
    Dropdown::Load(authored, ctx);
    AlwaysCallback = static_cast<const Props&>(authored).AlwaysCallback.value_or(AlwaysCallback);
}

void DravikDropdown::OnPointerClick(const engine::PointerEventData& /*event*/) { Show(); }

void DravikDropdown::Show() {
    // The blocker over the screen keeps a second click off an open list; this keeps a second
    // call from stacking handlers on the same toggles.
    if (isShown()) return;
    auto opening = std::make_shared<Opening>();
    Dropdown::Show();
    PlayButtonSound();

    if (engine::GameObject* content = gameObject().Find(kContentPath)) {
        content->GetComponentsInChildren<engine::Toggle>(opening->toggleList, false);
    }
    std::vector<engine::Toggle*>& toggles = opening->toggleList;
    const float scale = scene().canvasScale() / kDefaultCanvasScale;
    for (std::size_t i = 0; i < toggles.size(); ++i) {
        engine::Toggle& toggle = *toggles[i];
        toggle.transform().SetLocalPosition({static_cast<float>(i) * kItemSpacing * scale, kItemY * scale, 0.0f});
        // Drops the plain dropdown's selection handler, which would close the list.
        toggle.onValueChanged.RemoveAllListeners();
        toggle.SetIsOn(true);
        toggle.onValueChanged.AddListener([this, &toggle](bool) { OnSelectItemEx(toggle); });
    }
    if (toggles.size() < 2) return;
    // The switches stand close together, so each caption goes on its outer side: there it
    // can be as big as the menu's other captions.
    CaptionOnTheRight(*toggles.back());

    const PlayerCache& player = GameDataManager::Instance()->m_playerData;
    toggles[0]->SetIsOn(player.m_bIsVoice);
    ShowToggleSprite(*toggles[0], toggles[0]->isOn(), kSoundOn, kSoundOff);
    toggles[1]->SetIsOn(player.m_bIsShake);
    ShowToggleSprite(*toggles[1], toggles[1]->isOn(), kVibrationOn, kVibrationOff);

    // Attached last, so that opening the list never applies or changes a setting.
    toggles[0]->onValueChanged.AddListener([opening](bool isOn) { OnSoundChanged(*opening, isOn); });
    toggles[1]->onValueChanged.AddListener([opening](bool isOn) { OnVibrationChanged(*opening, isOn); });
}

void DravikDropdown::CaptionOnTheRight(engine::Toggle& toggle) {
    engine::GameObject* caption = toggle.gameObject().Find(kItemCaption);
    engine::Text* text = caption ? caption->GetComponent<engine::Text>() : nullptr;
    if (!text) return;
    engine::RectTransform& rect = caption->transform();
    const auto mirrored = [](engine::Vector2 v) { return engine::Vector2{1.0f - v.x, v.y}; };
    rect.SetAnchors(mirrored(rect.anchorMin()), mirrored(rect.anchorMax()));
    rect.SetPivot(mirrored(rect.pivot()));
    rect.SetAnchoredPosition({-rect.anchoredPosition().x, rect.anchoredPosition().y});
    text->SetAlignment(engine::TextAlignment::MiddleLeft);
}

void DravikDropdown::OnSoundChanged(const Opening& opening, bool isOn) {
    engine::Toggle& toggle = *opening.toggleList[0];
    ShowToggleSprite(toggle, isOn, kSoundOn, kSoundOff);
    GameDataManager& data = *GameDataManager::Instance();
    data.m_playerData.m_bIsVoice = toggle.isOn();
    data.UpdateSound();
    // At the new volume: switching sound on clicks, switching it off is silent.
    PlayButtonSound();
}

void DravikDropdown::OnVibrationChanged(const Opening& opening, bool isOn) {
    PlayButtonSound();
    engine::Toggle& toggle = *opening.toggleList[1];
    ShowToggleSprite(toggle, isOn, kVibrationOn, kVibrationOff);
    GameDataManager& data = *GameDataManager::Instance();
    data.m_playerData.m_bIsShake = toggle.isOn();
    data.SetVibrate();
}

void DravikDropdown::OnSelectItemEx(engine::Toggle& toggle) {
    const int index = ItemIndex(toggle);
    if (index < 0) return;
    if (index == value() && AlwaysCallback) {
        onValueChanged.Invoke(value());
        return;
    }
    SetValue(index);
    // The list stays open.
}

void DravikDropdown::ShowToggleSprite(engine::Toggle& toggle, bool isOn, std::size_t onIndex, std::size_t offIndex) {
    const std::vector<const engine::Sprite*>& sprites = GameDataManager::Instance()->m_toggleSprites;
    const std::size_t index = isOn ? onIndex : offIndex;
    engine::Image* image = toggle.image();
    if (image && index < sprites.size()) image->SetSprite(sprites[index]);
}

}  // namespace blockshot
