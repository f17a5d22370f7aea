#include "platform/app/render/WindowRenderer.h"

#include "platform/app/render/GpuProbe.h"

namespace engine {

namespace {

constexpr Uint32 kAcceleratedFlags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE;
constexpr Uint32 kSoftwareFlags = SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE;

}  // namespace

SDL_Renderer* CreateWindowRenderer(SDL_Window* window, RendererPreference preference, const std::string& probeChildName,
                                   RendererChoice& choice) {
    GpuProbeResult gpu;
    // Asked apart from the game's window: when the answer is "software", that window never
    // becomes an OpenGL window and the driver is not kept.
    if (preference != RendererPreference::Software) {
        gpu = probeChildName.empty() ? GpuProbe::InThisProcess() : GpuProbe::InChildProcess(probeChildName);
    }
    choice = ChooseRenderer(preference, gpu.acceleratedMade, gpu.glRenderer);
    if (choice.kind == RendererKind::Gpu) {
        if (SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, kAcceleratedFlags)) return renderer;
        choice = ChooseRenderer(preference, false, gpu.glRenderer);
    }
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return SDL_CreateRenderer(window, -1, kSoftwareFlags);
}

void ResetWindowRendererHints() { SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION); }

}  // namespace engine
