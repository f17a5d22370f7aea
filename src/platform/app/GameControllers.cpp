/*
 * Keeps a list of open SDL controller handles in step with the devices SDL reports, holding one
 * reference to each. Open starts the subsystem once and then scans; Refresh does nothing until
 * that start has succeeded.
 */
#include "platform/app/GameControllers.h"

#include <algorithm>

namespace engine {

void GameControllers::Open() {
    if (!m_inited) {
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return;
        m_inited = true;
    }
    Refresh();
}

void GameControllers::Refresh() {
    if (!m_inited) return;
    // Detached pads are closed inside the predicate, so an erased handle has already given its
    // reference back.
    m_open.erase(std::remove_if(m_open.begin(), m_open.end(),
                                [](SDL_GameController* pad) {
                                    if (SDL_GameControllerGetAttached(pad)) return false;
                                    SDL_GameControllerClose(pad);
                                    return true;
                                }),
                 m_open.end());
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        SDL_GameController* pad = SDL_GameControllerOpen(i);  // counted: one open per index
        if (!pad) continue;
        if (std::find(m_open.begin(), m_open.end(), pad) != m_open.end()) {
            SDL_GameControllerClose(pad);  // already ours: drop the extra reference
        } else {
            m_open.push_back(pad);
        }
    }
}

void GameControllers::Close() {
    // Handles go before the subsystem they came from; a second call finds nothing left to undo.
    for (SDL_GameController* pad : m_open) SDL_GameControllerClose(pad);
    m_open.clear();
    if (m_inited) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    m_inited = false;
}

}  // namespace engine
