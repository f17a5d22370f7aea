#pragma once
#include <SDL.h>

#include <memory>

namespace engine {

// The browser's software output: SDL's software renderer drawing into a surface of the
// canvas's own pixel size, shown through the canvas's 2D context.
//
// SDL's own window framebuffer will not do in a browser: it is as large as the canvas is in
// CSS pixels, not device pixels (a third of the pixels each way on a phone), and it copies
// the frame and sets every pixel's alpha in script at every update. Here the surface is RGBA
// in the byte order the canvas takes (every pixel is drawn opaque, so nothing needs fixing),
// and the canvas takes it straight from the surface's memory.
class CanvasSurface {
public:
    // Null, with SDL_GetError, if the surface or its renderer cannot be made.
    static std::unique_ptr<CanvasSurface> Create();
    CanvasSurface(const CanvasSurface&) = delete;
    CanvasSurface& operator=(const CanvasSurface&) = delete;
    ~CanvasSurface();

    SDL_Renderer* renderer() const { return m_renderer; }
    // The canvas has another size in pixels than the surface (the page was resized).
    bool Outgrown() const;
    // Destroys the renderer (every texture of it must be gone by now) and makes the surface and
    // a renderer for it again at the canvas's size. Null, with SDL_GetError, if it cannot.
    SDL_Renderer* Remake();
    // Puts the surface into the canvas if `changed`, or if the canvas lost what it showed (it
    // was sized); the renderer's queue must be flushed.
    void Show(bool changed) const;

private:
    CanvasSurface() = default;
    void Free();

    SDL_Surface* m_surface = nullptr;
    SDL_Renderer* m_renderer = nullptr;
};

}  // namespace engine
