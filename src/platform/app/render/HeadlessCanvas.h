#pragma once
#include <SDL.h>

#include <filesystem>
#include <memory>

#include "platform/app/render/Renderer.h"
#include "platform/scene/Math.h"

namespace engine {

// A window-less place to draw: SDL's software renderer over a surface of the logical size,
// with a Renderer on it. Tests, benchmarks and the headless app take screenshots through
// it; the drawing code is the window's, so a PNG matches what a software-rendered window
// of the same logical size shows.
class HeadlessCanvas {
public:
    // Throws std::runtime_error if SDL cannot make the surface or renderer, or the font is
    // missing. Needs no video driver.
    HeadlessCanvas(const std::filesystem::path& fontFile, Vector2 logicalSize = {1080.0f, 1920.0f});
    HeadlessCanvas(const HeadlessCanvas&) = delete;
    HeadlessCanvas& operator=(const HeadlessCanvas&) = delete;
    ~HeadlessCanvas();

    Renderer& renderer() { return *m_drawer; }

private:
    SDL_Surface* m_surface = nullptr;
    SDL_Renderer* m_sdlRenderer = nullptr;
    std::unique_ptr<Renderer> m_drawer;
};

}  // namespace engine
