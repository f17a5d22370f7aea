#pragma once
#include <cstdint>
#include <string>

#include "platform/scene/Component.h"

namespace engine {
class Text;
}

namespace blockshot {

// The small notice over every screen while the player's progress cannot be saved: its
// "Panel" child shows with the reason in "Panel/Reason", and hides again once a save has
// worked. It only looks at the save file's state, so it redraws only when that changes.
// A standing notice (the save played from an older build's folder, say) shows, with a title
// of its own in "Panel/Title", whenever no save problem needs the panel.
class SaveNotice : public engine::Component {
public:
    void SetStandingNotice(std::string title, std::string text);

protected:
    void Awake() override;
    void Update() override;

private:
    void Show(const std::string& problem);

    engine::GameObject* m_panel = nullptr;
    engine::Text* m_title = nullptr;
    engine::Text* m_reason = nullptr;
    std::uint32_t m_shownVersion = 0;
    std::string m_problemTitle;
    std::string m_standingTitle;
    std::string m_standing;
};

}  // namespace blockshot
