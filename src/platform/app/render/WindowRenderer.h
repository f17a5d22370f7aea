#pragma once
#include <SDL.h>

#include <string>

#include "platform/app/render/RendererChoice.h"

namespace engine {

// Makes the SDL renderer for a window as `preference` and the machine decide (see
// ChooseRenderer), and says in `choice` which one it made and why. The machine is asked
// through GpuProbe, in a child run of the program named `probeChildName` if that is not empty
// (the program answers it with GpuProbe::AnswerIfChild). With the software renderer
// the framebuffer-acceleration hint is "0", or SDL would show the software frame through an
// OpenGL texture, which on a CPU rasterizer costs more than drawing it; Shutdown of the
// caller undoes that with ResetWindowRendererHints. Null, with SDL_GetError, if no renderer
// can be made.
SDL_Renderer* CreateWindowRenderer(SDL_Window* window, RendererPreference preference, const std::string& probeChildName,
                                   RendererChoice& choice);
void ResetWindowRendererHints();

}  // namespace engine
