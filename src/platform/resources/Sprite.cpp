#include "platform/resources/Sprite.h"

#include <SDL.h>
#include <SDL_image.h>

namespace engine {

Sprite::Sprite(std::string name, SDL_Surface* surface)
    : m_name(std::move(name)), m_width(surface ? surface->w : 0), m_height(surface ? surface->h : 0), m_surface(surface) {}

Sprite::Sprite(std::string name, std::filesystem::path file, int width, int height)
    : m_name(std::move(name)), m_file(std::move(file)), m_width(width), m_height(height) {}

Sprite::~Sprite() { SDL_FreeSurface(m_surface); }

SDL_Surface* Sprite::surface() const {
    if (m_surface || m_file.empty() || m_undecodable) return m_surface;
    if (SDL_Surface* loaded = IMG_Load(m_file.string().c_str())) {
        // One pixel layout for every sprite, so renderers and tests read them alike. An RGBA
        // file decodes to it already: a copy would cost the whole image again.
        if (loaded->format->format == SDL_PIXELFORMAT_RGBA32 && !SDL_HasColorKey(loaded)) {
            m_surface = loaded;
        } else {
            m_surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(loaded);
        }
    }
    if (m_surface && (m_surface->w != m_width || m_surface->h != m_height)) {
        SDL_FreeSurface(m_surface);  // not the file whose header we read
        m_surface = nullptr;
    }
    m_undecodable = m_surface == nullptr;
    return m_surface;
}

void Sprite::ReleasePixels() const {
    if (m_file.empty()) return;
    SDL_FreeSurface(m_surface);
    m_surface = nullptr;
}

}  // namespace engine
