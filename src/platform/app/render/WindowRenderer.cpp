#include "platform/app/render/WindowRenderer.h"

#include <cstring>
#include <string>

namespace engine {

namespace {

constexpr Uint32 kAcceleratedFlags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE;
constexpr Uint32 kSoftwareFlags = SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE;
constexpr unsigned kGlRenderer = 0x1F01;  // GL_RENDERER

// GL_RENDERER of an OpenGL (or OpenGL ES / WebGL) renderer, whose context SDL leaves current
// after making it; empty for any other kind.
std::string GlRendererName(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name || std::strncmp(info.name, "opengl", 6) != 0) return {};
    using GetString = const unsigned char*(SDLCALL*)(unsigned);
    GetString getString = nullptr;
    void* address = SDL_GL_GetProcAddress("glGetString");
    if (!address) return {};
    std::memcpy(&getString, &address, sizeof getString);  // an object pointer to a function pointer
    const unsigned char* name = getString(kGlRenderer);
    return name ? std::string(reinterpret_cast<const char*>(name)) : std::string();
}

}  // namespace

SDL_Renderer* CreateWindowRenderer(SDL_Window* window, RendererPreference preference, RendererChoice& choice) {
    SDL_Renderer* renderer = nullptr;
    std::string glName;
    if (preference != RendererPreference::Software) {
        renderer = SDL_CreateRenderer(window, -1, kAcceleratedFlags);
        if (renderer) glName = GlRendererName(renderer);
    }
    choice = ChooseRenderer(preference, renderer != nullptr, glName);
    if (choice.kind == RendererKind::Gpu) return renderer;
    if (renderer) SDL_DestroyRenderer(renderer);
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return SDL_CreateRenderer(window, -1, kSoftwareFlags);
}

void ResetWindowRendererHints() { SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION); }

}  // namespace engine
