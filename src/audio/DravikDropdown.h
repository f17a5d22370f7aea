#pragma once
#include <optional>

#include "platform/resources/ComponentProps.h"
#include "platform/resources/PropsReader.h"
#include <memory>
#include <vector>

#include "platform/ui/Dropdown.h"

namespace engine {
class Toggle;
}

namespace blockshot {

// The sound and vibration settings: a dropdown whose opened list shows two toggles side by
// side (sound first, vibration second). Flipping one changes the player record and applies
// the setting at once; unlike a plain dropdown the list stays open while they are flipped.
// It closes as any dropdown list does (a tap outside it), and the next opening builds the
// toggles again from the current settings.
class DravikDropdown : public engine::Dropdown {
public:
    // The row's offsets in pixels of the default 1080-wide screen, whose canvas scale is
    // 1080 / 900; the item template scales with the canvas, so on other screens they do too.
    static constexpr float kItemSpacing = 140.0f;
    static constexpr float kItemY = -50.5f;
    static constexpr float kDefaultCanvasScale = 1080.0f / 900.0f;

    // Set with the control in the layout: clicking the item already selected fires the value
    // change again.
    bool AlwaysCallback = false;

    void Show() override;
    void OnPointerClick(const engine::PointerEventData& event) override;
    // Selects the toggle's item without closing the list.
    void OnSelectItemEx(engine::Toggle& toggle);

    // Properties: those of Dropdown, plus "AlwaysCallback".
    struct Props : engine::Dropdown::Props {
        std::optional<bool> AlwaysCallback;
    };
    static Props Define(const engine::PropsReader& reader);
    void Load(const engine::ComponentProps& props, engine::LoadContext& ctx) override;

private:
    // What one opening of the list shares between its two setting handlers: its toggles in
    // list order (sound, vibration). It goes with the list's items when the list closes.
    struct Opening {
        std::vector<engine::Toggle*> toggleList;
    };

    static void OnSoundChanged(const Opening& opening, bool isOn);
    static void OnVibrationChanged(const Opening& opening, bool isOn);
    static void ShowToggleSprite(engine::Toggle& toggle, bool isOn, std::size_t onIndex, std::size_t offIndex);
    // The item's caption stands on the left of its switch (as the item template lays it out);
    // this puts it on the right instead.
    static void CaptionOnTheRight(engine::Toggle& toggle);
};

}  // namespace blockshot
