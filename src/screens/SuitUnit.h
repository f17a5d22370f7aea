#pragma once
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class Sprite;
}  // namespace engine

namespace blockshot {

struct SuitData;
class UISuitPanel;

// One cell of the suit screen: the suit's icon and a button whose markers say whether the
// suit is locked ("Btn/2") or worn ("Btn/1", the button's first child). It sits on a child of
// the cell object, five levels below the screen's root, and holds the game's own suit record.
class SuitUnit : public engine::Component {
public:
    static constexpr float kReferenceWidth = 900.0f;
    static constexpr engine::Vector2 kCellSize{220.0f, 280.0f};  // at the reference width

    SuitData* m_suitData = nullptr;
    engine::RectTransform* m_myRect = nullptr;
    engine::RectTransform* m_rect = nullptr;
    engine::Image* m_img = nullptr;
    engine::Button* m_btn = nullptr;  // none until the cell's first frame
    engine::RectTransform* m_clickSize = nullptr;
    UISuitPanel* m_uiSuitPanel = nullptr;
    float m_fWidth = 0.0f;
    engine::Vector2 m_vecSize{};

    // Sizes the cell and its touch area to the screen width.
    void SetRectSize();
    // Icon, icon size by kind, then the markers.
    void SetUI();
    // The locked marker while locked; otherwise the worn marker exactly while worn.
    void SetBtn();
    // The suit's sprite from the game's suit sprites, by name; none when there is none.
    const engine::Sprite* GetSprite() const;

protected:
    void OnEnable() override;
    void Start() override;

private:
    void OnCellClick();
    void OpenUnlockTips();
    engine::GameObject* Marker(const char* name) const;
};

}  // namespace blockshot
