#pragma once
#include <cstdint>

#include "platform/scene/Component.h"

namespace engine {
class Text;
}

namespace blockshot {

// The small notice over every screen while the player's progress cannot be saved: its
// "Panel" child shows with the reason in "Panel/Reason", and hides again once a save has
// worked. It only looks at the save file's state, so it redraws only when that changes.
class SaveNotice : public engine::Component {
protected:
    void Awake() override;
    void Update() override;

private:
    engine::GameObject* m_panel = nullptr;
    engine::Text* m_reason = nullptr;
    std::uint32_t m_shownVersion = 0;
};

}  // namespace blockshot
