#pragma once
#include <memory>
#include <string>

struct SDL_Surface;

namespace engine {

// An image loaded from the assets (Sprites/<name>.png). The pixels stay in a surface; each
// renderer makes and caches its own texture from it.
class Sprite {
public:
    Sprite(std::string name, SDL_Surface* surface);  // takes ownership of surface
    Sprite(const Sprite&) = delete;
    Sprite& operator=(const Sprite&) = delete;
    ~Sprite();

    const std::string& name() const { return m_name; }
    SDL_Surface* surface() const { return m_surface; }
    int width() const;
    int height() const;

private:
    std::string m_name;
    SDL_Surface* m_surface;
};

}  // namespace engine
