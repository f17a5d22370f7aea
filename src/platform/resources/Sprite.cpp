#include "platform/resources/Sprite.h"

#include <SDL.h>

namespace engine {

Sprite::Sprite(std::string name, SDL_Surface* surface) : m_name(std::move(name)), m_surface(surface) {}
Sprite::~Sprite() { SDL_FreeSurface(m_surface); }
int Sprite::width() const { return m_surface ? m_surface->w : 0; }
int Sprite::height() const { return m_surface ? m_surface->h : 0; }

}  // namespace engine
