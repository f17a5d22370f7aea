/*
 * Settles which SDL renderer a window draws with and keeps that choice, its reason and the
 * display's verdict in step as the answer firms up. The constructor picks a starting kind, which
 * windowFlags turns into the flags the window needs, so it is read before the window exists and
 * Create is called after. Create makes that renderer or falls back to software. FrameShown then
 * polls the probe, and when it returns true the caller must free its textures and call Switch. The
 * canvas methods do something only in a browser build while a canvas surface exists.
 */
#include "platform/app/render/WindowRenderer.h"

#include "platform/app/render/DisplayIdentity.h"
#include "platform/app/render/GpuProbe.h"
#if defined(__EMSCRIPTEN__)
#include "platform/web/CanvasSurface.h"
#endif

namespace engine {

namespace {

constexpr Uint32 kAcceleratedFlags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE;
constexpr const char* kKnownDisplay = "as found on an earlier launch on this display";

}  // namespace

WindowRenderer::WindowRenderer(Setup setup) : m_setup(std::move(setup)), m_display(DisplayIdentity()) {
    // What another display was found to have still holds for it.
    m_verdict = m_setup.known;
    // A forced preference returns early, so neither asks for a probe. Software has its final
    // choice here, while Gpu leaves m_choice at its default until Create has tried the renderer.
    switch (m_setup.preference) {
    case RendererPreference::Software:
        m_choice = ChooseRenderer(RendererPreference::Software, false, "");
        return;
    case RendererPreference::Gpu:
        m_startKind = RendererKind::Gpu;
        return;
    case RendererPreference::Auto:
        break;
    }
    if (m_setup.known && m_setup.known->display == m_display) {
        m_startKind = m_setup.known->kind;
        m_choice = {m_startKind, kKnownDisplay};
    } else if (GpuProbeChild::kAvailable && !m_setup.probeChildName.empty()) {
        // Cleared so that verdict() gives none while the probe is unanswered, rather than passing
        // on another display's.
        m_verdict.reset();
        m_probeWanted = true;
        m_choice = {RendererKind::Software, "until the GPU probe has answered"};
    } else {
        // Asked apart from the game's window: when the answer is "software", that window never
        // becomes an OpenGL window.
        const GpuProbeResult gpu = GpuProbe::InThisProcess();
        m_choice = ChooseRenderer(RendererPreference::Auto, gpu.acceleratedMade, gpu.glRenderer);
        m_startKind = m_choice.kind;
    }
}

// The probe goes first, then the renderer while the window it was made for is still expected to
// exist.
WindowRenderer::~WindowRenderer() {
    m_probe.reset();
    DestroyRenderer();
    SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
}

// SDL would otherwise make the window again as an OpenGL one when its renderer is made.
Uint32 WindowRenderer::windowFlags() const { return m_startKind == RendererKind::Gpu ? SDL_WINDOW_OPENGL : 0; }

bool WindowRenderer::Create(SDL_Window* window) {
    m_window = window;
    if (m_startKind == RendererKind::Gpu) {
        m_renderer = SDL_CreateRenderer(window, -1, kAcceleratedFlags);
        // The GL name is read only from a renderer that was made. One that was made can still be
        // turned down here, which is why the fallback below destroys it before making another.
        RendererChoice choice = ChooseRenderer(m_setup.preference, m_renderer != nullptr, m_renderer ? GpuProbe::GlRendererOf(m_renderer) : "");
        if (choice.kind == RendererKind::Gpu) {
            if (m_choice.reason == kKnownDisplay) choice.reason += std::string(", ") + kKnownDisplay;
            Choose(std::move(choice));
            return true;
        }
        // A display known for its GPU that has lost it (or SDL has no accelerated renderer).
        DestroyRenderer();
        // Only Auto rewrites the verdict: a forced GPU that fails says nothing about what Auto
        // should start with.
        if (m_setup.preference == RendererPreference::Auto) m_verdict = RendererVerdict{m_display, RendererKind::Software};
        m_choice = std::move(choice);
    }
    m_renderer = MakeSoftware();
    if (m_renderer) Choose(m_choice);
    return m_renderer != nullptr;
}

// Returns true at most once per probe, since the probe is dropped as soon as it stops asking;
// later calls return false at once. The first call both starts the probe and polls it.
bool WindowRenderer::FrameShown() {
    if (m_probeWanted) {
        m_probeWanted = false;
        m_probe = std::make_unique<GpuProbeChild>(m_setup.probeChildName);
    }
    if (!m_probe) return false;
    GpuProbeResult gpu;
    const GpuProbeChild::State state = m_probe->Poll(gpu);
    if (state == GpuProbeChild::State::Asking) return false;
    m_probe.reset();
    if (state == GpuProbeChild::State::Failed) {
        // Asking in this process instead would stall the frames and keep the driver loaded;
        // the next launch asks again.
        Choose({RendererKind::Software, "the GPU probe did not answer"});
        return false;
    }
    RendererChoice choice = ChooseRenderer(RendererPreference::Auto, gpu.acceleratedMade, gpu.glRenderer);
    m_verdict = RendererVerdict{m_display, choice.kind};
    if (choice.kind == RendererKind::Gpu) {
        m_choice = std::move(choice);  // told once the switch is made
        return true;
    }
    Choose(std::move(choice));
    return false;
}

SDL_Renderer* WindowRenderer::Switch() {
    // SDL keeps one renderer per window.
    DestroyRenderer();
    m_renderer = SDL_CreateRenderer(m_window, -1, kAcceleratedFlags);
    if (m_renderer) {
        Choose(m_choice);
        return m_renderer;
    }
    // Overwrites the GPU verdict FrameShown had just stored, so the next launch here starts in
    // software instead of repeating the failed switch.
    m_verdict = RendererVerdict{m_display, RendererKind::Software};
    m_choice = ChooseRenderer(RendererPreference::Auto, false, "");
    m_renderer = MakeSoftware();
    if (m_renderer) Choose(m_choice);
    return m_renderer;
}

SDL_Renderer* WindowRenderer::MakeSoftware() {
#if defined(__EMSCRIPTEN__)
    m_canvas = CanvasSurface::Create();
    return m_canvas ? m_canvas->renderer() : nullptr;
#else
    constexpr Uint32 kSoftwareFlags = SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE;
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return SDL_CreateRenderer(m_window, -1, kSoftwareFlags);
#endif
}

void WindowRenderer::DestroyRenderer() {
#if defined(__EMSCRIPTEN__)
    // The canvas owns its renderer, so the pointer is nulled here to keep SDL_DestroyRenderer
    // below from freeing it twice.
    if (m_canvas) {
        m_canvas.reset();  // its renderer with it
        m_renderer = nullptr;
    }
#endif
    if (m_renderer) SDL_DestroyRenderer(m_renderer);
    m_renderer = nullptr;
}

bool WindowRenderer::showsOwnSurface() const {
#if defined(__EMSCRIPTEN__)
    return m_canvas != nullptr;
#else
    return false;
#endif
}

void WindowRenderer::ShowOwnSurface([[maybe_unused]] bool changed) const {
#if defined(__EMSCRIPTEN__)
    if (m_canvas) m_canvas->Show(changed);
#endif
}

bool WindowRenderer::OutputOutgrown() const {
#if defined(__EMSCRIPTEN__)
    return m_canvas && m_canvas->Outgrown();
#else
    return false;
#endif
}

SDL_Renderer* WindowRenderer::RemakeOutput() {
#if defined(__EMSCRIPTEN__)
    // The old pointer is replaced even when Remake gives null, so sdl() doesn't keep handing out
    // the earlier renderer. With no canvas the current renderer is returned unchanged.
    if (m_canvas) m_renderer = m_canvas->Remake();
#endif
    return m_renderer;
}

// Taken by value because callers pass m_choice itself: the copy is complete before the member is
// assigned.
void WindowRenderer::Choose(RendererChoice choice) {
    m_choice = std::move(choice);
    if (m_setup.chosen) m_setup.chosen(m_choice);
}

}  // namespace engine
