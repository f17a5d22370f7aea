#pragma once
#include "platform/scene/Component.h"

namespace engine {
class Text;
}

namespace blockshot {

class RunRecords;

// "DRAG TO MOVE" over the field in a player's first run, until the ship first moves; the
// settings file then remembers it and it never shows again. Steering by keys moves the
// ship through the same drag, so it counts too.
class MoveHint : public engine::Component {
public:
    bool showing() const;

protected:
    void Start() override;
    void Update() override;

private:
    void Show(bool on);

    RunRecords* m_records = nullptr;
    engine::Text* m_label = nullptr;
    engine::RectTransform* m_ship = nullptr;  // "Game/Player"
    float m_shipX = 0.0f;                     // where the ship stood when the run began
    bool m_runWatched = false;
    float m_age = 0.0f;
};

}  // namespace blockshot
