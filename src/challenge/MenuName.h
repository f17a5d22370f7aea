#pragma once
#include <string>

#include "platform/scene/Component.h"

namespace engine {
class GameObject;
}

namespace blockshot {

class DesktopShell;
class NameEntry;

// NAME in the main screen's settings list, where there is a board to show the name on: the
// same name card a daily try's end card opens, holding the name as it is. OK keeps the new
// one in settings.json for the tries sent from then on.
class MenuName : public engine::Component {
public:
    // Adds NAME beneath the list's switches, the list grown to hold it.
    static MenuName& Attach(engine::GameObject& mainScreen, DesktopShell& shell);

    void Open();

private:
    void Chosen(const std::string& name);

    DesktopShell* m_shell = nullptr;
    NameEntry* m_entry = nullptr;
};

}  // namespace blockshot
