#include "platform/app/render/HeadlessCanvas.h"

#include <stdexcept>
#include <string>

namespace engine {

HeadlessCanvas::HeadlessCanvas(const std::filesystem::path& fontFile, Vector2 logicalSize) {
    const int width = static_cast<int>(logicalSize.x + 0.5f);
    const int height = static_cast<int>(logicalSize.y + 0.5f);
    m_surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888);
    if (!m_surface) throw std::runtime_error(std::string("cannot make the headless surface: ") + SDL_GetError());
    m_sdlRenderer = SDL_CreateSoftwareRenderer(m_surface);
    if (!m_sdlRenderer) {
        const std::string reason = SDL_GetError();
        SDL_FreeSurface(m_surface);
        throw std::runtime_error("cannot make the software renderer: " + reason);
    }
    try {
        m_drawer = std::make_unique<Renderer>(m_sdlRenderer, fontFile, logicalSize);
        m_drawer->SetOutputSurface(m_surface);
    } catch (...) {
        SDL_DestroyRenderer(m_sdlRenderer);
        SDL_FreeSurface(m_surface);
        throw;
    }
}

HeadlessCanvas::~HeadlessCanvas() {
    m_drawer.reset();  // its textures belong to the SDL renderer
    SDL_DestroyRenderer(m_sdlRenderer);
    SDL_FreeSurface(m_surface);
}

}  // namespace engine
