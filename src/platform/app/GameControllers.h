#pragma once
#include <SDL.h>

#include <vector>

namespace engine {

// The game controllers plugged in, opened so that SDL sends their buttons and sticks as
// controller events. Open and Close are symmetric: Close undoes exactly what Open did.
class GameControllers {
public:
    GameControllers() = default;
    GameControllers(const GameControllers&) = delete;
    GameControllers& operator=(const GameControllers&) = delete;
    ~GameControllers() { Close(); }

    // Starts SDL's controller subsystem (no controller is no error) and opens every pad.
    void Open();
    // A pad came or went: open the new ones, let go of the gone ones.
    void Refresh();
    void Close();
    // How many pads are open now.
    std::size_t count() const { return m_open.size(); }

private:
    bool m_inited = false;
    std::vector<SDL_GameController*> m_open;
};

}  // namespace engine
