#pragma once
#include <SDL.h>

#include <optional>

#include "platform/app/render/DrawList.h"
#include "platform/app/render/SurfaceWriter.h"

namespace engine {

// Plays draws into an SDL renderer, in order, within a clip. Given the surface that renderer
// draws into, it writes the draws a SurfaceWriter takes straight into it and hands the rest
// to SDL, running SDL's queue before writing after anything queued there, so the order holds.
class DrawPlayer {
public:
    // `output`: the renderer's own output surface, or null to play everything through SDL.
    DrawPlayer(SDL_Renderer* renderer, SDL_Surface* output);
    DrawPlayer(const DrawPlayer&) = delete;
    DrawPlayer& operator=(const DrawPlayer&) = delete;

    // Draws land only within `clip` (output pixels); null for the whole output.
    void SetClip(const SDL_Rect* clip);
    void Play(const Draw& draw);

private:
    void PlayThroughSdl(const Draw& draw);

    SDL_Renderer* m_renderer;
    std::optional<SurfaceWriter> m_writer;
    SDL_Rect m_clip{};
    bool m_queued = false;  // SDL holds draws it has not run yet
};

}  // namespace engine
