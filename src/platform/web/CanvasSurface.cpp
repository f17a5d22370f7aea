#include "platform/web/CanvasSurface.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <memory>

namespace engine {

namespace {

constexpr const char* kCanvas = "#canvas";
// R, G, B, A in memory, as ImageData has them.
constexpr Uint32 kCanvasFormat = SDL_PIXELFORMAT_ABGR8888;

// One ImageData over the surface's memory, made again only when the surface or the wasm
// memory under it changes (growing the memory leaves the old view empty): a frame allocates
// nothing here. The 2D context is opaque, as the frame is. The frame goes in whole: Chromium
// must keep the rest of a canvas that is written in part, and on a CPU rasterizer thirteen
// dirty rects of a fifth of the frame cost twice what the whole frame does (measured). An
// unchanged frame goes in only if the canvas lost it: sizing a canvas clears it, even to the
// size it had, which SDL does at every resize of the page.
EM_JS(void, PutCanvasFrame, (const void* pixels, int width, int height, int changed), {
    const canvas = Module['canvas'];
    let shown = Module['canvasSurface'];
    if (!shown || shown.canvas !== canvas) {
        shown = Module['canvasSurface'] = {canvas : canvas, context : canvas.getContext('2d', {alpha : false}), image : null,
                                           cleared : true};
        for (const side of ['width', 'height']) {
            const own = Object.getOwnPropertyDescriptor(HTMLCanvasElement.prototype, side);
            Object.defineProperty(canvas, side, {
                configurable : true,
                get() { return own.get.call(this); },
                set(value) {
                    own.set.call(this, value);
                    shown.cleared = true;
                }
            });
        }
    }
    if (!changed && !shown.cleared) return;
    shown.cleared = false;
    const image = shown.image;
    if (!image || image.data.buffer !== HEAPU8.buffer || image.data.byteOffset !== pixels || image.width !== width ||
        image.height !== height) {
        shown.image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4), width, height);
    }
    shown.context.putImageData(shown.image, 0, 0);
});

void CanvasPixelSize(int& width, int& height) {
    width = 0;
    height = 0;
    emscripten_get_canvas_element_size(kCanvas, &width, &height);
}

}  // namespace

std::unique_ptr<CanvasSurface> CanvasSurface::Create() {
    std::unique_ptr<CanvasSurface> canvas(new CanvasSurface());
    if (!canvas->Remake()) return nullptr;
    return canvas;
}

CanvasSurface::~CanvasSurface() { Free(); }

void CanvasSurface::Free() {
    if (m_renderer) SDL_DestroyRenderer(m_renderer);
    m_renderer = nullptr;
    SDL_FreeSurface(m_surface);
    m_surface = nullptr;
}

bool CanvasSurface::Outgrown() const {
    int width = 0;
    int height = 0;
    CanvasPixelSize(width, height);
    return !m_surface || width != m_surface->w || height != m_surface->h;
}

SDL_Renderer* CanvasSurface::Remake() {
    Free();
    int width = 0;
    int height = 0;
    CanvasPixelSize(width, height);
    m_surface = SDL_CreateRGBSurfaceWithFormat(0, width > 0 ? width : 1, height > 0 ? height : 1, 32, kCanvasFormat);
    if (!m_surface) return nullptr;
    m_renderer = SDL_CreateSoftwareRenderer(m_surface);
    return m_renderer;
}

void CanvasSurface::Show(bool changed) const { PutCanvasFrame(m_surface->pixels, m_surface->w, m_surface->h, changed ? 1 : 0); }

}  // namespace engine
