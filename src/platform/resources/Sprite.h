#pragma once
#include <filesystem>
#include <memory>
#include <string>

struct SDL_Surface;

namespace engine {

// An image loaded from the assets (Sprites/<name>.png). The pixels stay in a surface; each
// renderer makes and caches its own texture from it.
//
// A sprite from a file decodes its pixels when they are first asked for: a launch loads
// every sprite the templates name, but the first screen draws only a few of them, and
// decoding is most of what a launch costs. Its size is known from the file's header at once.
class Sprite {
public:
    Sprite(std::string name, SDL_Surface* surface);  // takes ownership of surface
    // Decodes `file` on first use; width x height as its header says.
    Sprite(std::string name, std::filesystem::path file, int width, int height);
    Sprite(const Sprite&) = delete;
    Sprite& operator=(const Sprite&) = delete;
    ~Sprite();

    const std::string& name() const { return m_name; }
    // RGBA32 pixels; null if the file cannot be decoded (tried once).
    SDL_Surface* surface() const;
    int width() const { return m_width; }
    int height() const { return m_height; }

private:
    std::string m_name;
    mutable std::filesystem::path m_file;  // empty once decoded, or for a sprite made from pixels
    int m_width = 0;
    int m_height = 0;
    mutable SDL_Surface* m_surface = nullptr;
};

}  // namespace engine
