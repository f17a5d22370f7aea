#pragma once
#include <array>

#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

namespace engine {
class DrawAhead;
class Image;
class Sprite;
class Text;
}  // namespace engine

namespace blockshot {

class PlayerMove;
class RunRecords;

// The plate at the top of the play field, drawn over the rows (they slide out from under it),
// so the run's score ("Score", beside it) never shares its pixels with a block's number. It
// shows the best banked run beside the score (once a run has scored), replaced by a gold
// "NEW" over "BEST" once the run passes it, and one icon per active power-up or picked-up suit with a bar that drains over its
// 12 seconds.
//
// Children: "BestCaption" and "Best" (labels), "Timers" with five slots "0" to "4" (attack,
// speed, more, ship suit, shot suit), each with "Icon" and "Bar/Fill" images.
class RunHud : public engine::Component {
public:
    static constexpr int kSlotCount = 5;

    // The slot's node when its power-up or suit is active, else none (for tests).
    engine::GameObject* ActiveSlot(int slot) const;
    // Of the full bar, what is left: 1 just after a pickup, 0 at its end.
    float SlotFill(int slot) const;
    // Every icon a slot can show, at the size it is fitted to, for the renderer to have
    // ready. Read from the slots as the template lays them out, so it serves before Start.
    void NameIconsAhead(engine::DrawAhead& ahead) const;

protected:
    void Start() override;
    void Update() override;

private:
    struct Slot {
        engine::GameObject* node = nullptr;
        engine::Image* icon = nullptr;
        engine::Vector2 iconBox{};  // the square an icon is fitted into, and its top's place
        engine::Vector2 iconTop{};
        engine::RectTransform* fill = nullptr;
        float fullWidth = 0.0f;
        float left = 0.0f;  // of the bar, 0..1
    };

    void ShowBest();
    void ShowNewBest(bool newBest);
    void ShowTimers();
    // Seconds of the slot's 12 left, or a negative number when it is not active.
    float SecondsLeft(int slot) const;
    const engine::Sprite* SlotSprite(int slot) const;
    // Suit sprites are not square: an icon keeps its sprite's shape, centred in the square.
    static void ShowIcon(Slot& slot, const engine::Sprite* sprite);
    static engine::Vector2 IconSize(engine::Vector2 box, const engine::Sprite& sprite);
    // The power-up icons, by name, in slot order.
    std::array<const engine::Sprite*, 3> PowerUpSprites() const;

    RunRecords* m_records = nullptr;
    PlayerMove* m_ship = nullptr;
    engine::Text* m_best = nullptr;
    engine::Text* m_bestCaption = nullptr;
    std::array<Slot, kSlotCount> m_slots{};
    std::array<const engine::Sprite*, 3> m_powerUpSprites{};
    float m_shownBest = -1.0f;
    bool m_shownNewBest = false;
    int m_shownMask = -1;  // which slots were laid out last
};

}  // namespace blockshot
