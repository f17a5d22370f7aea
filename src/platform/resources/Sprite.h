#pragma once
#include <filesystem>
#include <future>
#include <memory>
#include <string>

struct SDL_Surface;

namespace engine {

// An image loaded from the assets (Sprites/<name>.png). Each renderer makes and caches its
// own textures from its pixels.
//
// A sprite from a file decodes its pixels when they are first asked for: a launch loads
// every sprite the templates name, but the first screen draws only a few of them, and
// decoding is most of what a launch costs. Its size is known from the file's header at once.
// Once a renderer has its textures it can let the decoded pixels go (ReleasePixels), so a
// sprite is not held twice for the whole session; they are decoded again if asked for.
class Sprite {
public:
    Sprite(std::string name, SDL_Surface* surface);  // takes ownership of surface
    // Decodes `file` on first use; width x height as its header says.
    Sprite(std::string name, std::filesystem::path file, int width, int height);
    Sprite(const Sprite&) = delete;
    Sprite& operator=(const Sprite&) = delete;
    ~Sprite();

    const std::string& name() const { return m_name; }
    // RGBA32 pixels; null if the file cannot be decoded (tried once). The surface lives until
    // ReleasePixels: do not keep it past the call that asked for it.
    SDL_Surface* surface() const;
    // Starts decoding the file on a thread of its own, for a picture the first frame cannot
    // show without (the full-screen background): surface() then waits for that decoding
    // instead of starting one. Nothing for a sprite that holds its pixels already.
    void DecodeAhead() const;
    // Frees the decoded pixels of a sprite from a file. A sprite made from pixels keeps them:
    // there is nothing to decode them from again.
    void ReleasePixels() const;
    bool holdsPixels() const { return m_surface != nullptr; }
    int width() const { return m_width; }
    int height() const { return m_height; }

private:
    std::string m_name;
    std::filesystem::path m_file;  // empty for a sprite made from pixels
    int m_width = 0;
    int m_height = 0;
    mutable SDL_Surface* m_surface = nullptr;
    mutable std::future<SDL_Surface*> m_decoding;
    mutable bool m_undecodable = false;
};

}  // namespace engine
