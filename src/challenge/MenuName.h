#pragma once
#include <string>

#include "platform/scene/Component.h"

namespace engine {
class GameObject;
}

namespace blockshot {

class BoardPanel;
class DesktopShell;
class NameEntry;

// NAME in the main screen's settings list, where there is a board to show the name on: the
// same name card a daily try's end card opens, holding the name as it is. OK keeps the new
// one in settings.json for the tries sent from then on, and the menu's board is asked again
// for the player's place under it.
class MenuName : public engine::Component {
public:
    // Adds NAME beneath the list's switches, the list grown to hold it. `board` is the menu's
    // board, when it has one.
    static MenuName& Attach(engine::GameObject& mainScreen, DesktopShell& shell, BoardPanel* board);

    void Open();

private:
    void Chosen(const std::string& name);

    DesktopShell* m_shell = nullptr;
    BoardPanel* m_board = nullptr;
    NameEntry* m_entry = nullptr;
};

}  // namespace blockshot
