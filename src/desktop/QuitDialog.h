#pragma once
#include <functional>

#include "platform/scene/Component.h"

namespace engine {
class Scene;
}

namespace blockshot {

// "Quit Blockshot?" over the main screen, for Esc there: Quit ends the game, Cancel (or Esc
// again) goes back to the menu.
class QuitDialog : public engine::Component {
public:
    // Builds the dialog, hidden, as a root of the scene; `quit` is what Quit does.
    static QuitDialog& Build(engine::Scene& scene, std::function<void()> quit);

    bool open() const;
    void Open();
    void Close();
    void ConfirmQuit();

private:
    std::function<void()> m_quit;
};

}  // namespace blockshot
