#pragma once
#include <SDL.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/app/render/RendererChoice.h"

namespace engine {

class GpuProbeChild;

// The SDL renderer of a window, and the choice of it (see ChooseRenderer).
//
// Whether the machine has a real GPU is only known once its OpenGL driver has loaded, and a
// CPU rasterizer's driver takes longer to load than the rest of a launch. So with `auto` on
// a display not seen before, the window starts with SDL's software renderer and the GPU probe
// runs in a child run of the program beside the first frames (FrameShown starts it after the
// first one); only if it finds a real GPU does the window move to the accelerated renderer
// (Switch). The verdict is kept per display (verdict(), DisplayIdentity): a later launch on
// a known display starts with its renderer at once and runs no probe. A GPU verdict is
// checked against the renderer it makes (its GL_RENDERER, read in this process at no extra
// cost), so a display whose GPU has gone is found out without a probe too.
//
// With the software renderer the framebuffer-acceleration hint is "0", or SDL would show the
// software frame through an OpenGL texture, which on a CPU rasterizer costs more than drawing
// it; the destructor resets it. In a browser the software renderer draws into a surface of the
// canvas's own pixel size instead (CanvasSurface), which the window shows through
// ShowOwnSurface rather than SDL_RenderPresent.
class CanvasSurface;

class WindowRenderer {
public:
    struct Setup {
        RendererPreference preference = RendererPreference::Auto;
        // The program's name for the probe's child run (the program answers it with
        // GpuProbe::AnswerIfChild). Empty, or where no child can run: the machine is asked
        // in this process, before the window's first renderer is made.
        std::string probeChildName;
        std::optional<RendererVerdict> known;  // from an earlier launch
        // Each renderer chosen, with its reason (for the log).
        std::function<void(const RendererChoice&)> chosen;
    };

    // Needs SDL video (it reads the display's identity); makes no renderer yet.
    explicit WindowRenderer(Setup setup);
    WindowRenderer(const WindowRenderer&) = delete;
    WindowRenderer& operator=(const WindowRenderer&) = delete;
    // Destroys the SDL renderer (every texture of it must be gone) and stops a probe still asking.
    ~WindowRenderer();

    // What the window must be created with for the renderer Create makes.
    Uint32 windowFlags() const;
    // Makes the first renderer for `window`. False, with SDL_GetError, if none can be made.
    bool Create(SDL_Window* window);
    SDL_Renderer* sdl() const { return m_renderer; }
    const RendererChoice& choice() const { return m_choice; }

    // After each frame shown. True when the probe has found a real GPU: the caller then lets
    // go of every texture of sdl() and calls Switch.
    bool FrameShown();
    // Destroys the renderer and makes the accelerated one in its place (the software one
    // again if SDL cannot). Null, with SDL_GetError, if neither can be made.
    SDL_Renderer* Switch();

    // Whether the renderer draws into a surface of its own that ShowOwnSurface shows (the
    // browser's software output), rather than one SDL_RenderPresent shows.
    bool showsOwnSurface() const;
    // `changed`: the frame drawn changed something; else it is shown again only where the
    // output lost it.
    void ShowOwnSurface(bool changed) const;
    // That surface no longer has the window's size in pixels (the page was resized): the
    // caller lets go of every texture of sdl() and calls RemakeOutput, which makes the surface
    // and its renderer again at the new size. Null, with SDL_GetError, if it cannot.
    bool OutputOutgrown() const;
    SDL_Renderer* RemakeOutput();

    // This display's verdict, to keep for the next launch; none until a probe has answered.
    const std::optional<RendererVerdict>& verdict() const { return m_verdict; }

private:
    SDL_Renderer* MakeSoftware();
    void DestroyRenderer();
    void Choose(RendererChoice choice);

    Setup m_setup;
    std::string m_display;
    RendererKind m_startKind = RendererKind::Software;
    bool m_probeWanted = false;  // after the first frame
    std::unique_ptr<GpuProbeChild> m_probe;
    std::optional<RendererVerdict> m_verdict;
    RendererChoice m_choice;
    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_renderer = nullptr;
#if defined(__EMSCRIPTEN__)
    std::unique_ptr<CanvasSurface> m_canvas;  // owns m_renderer while there is one
#endif
};

}  // namespace engine
