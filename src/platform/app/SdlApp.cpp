#include "platform/app/SdlApp.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <cstdio>
#include <cstring>

#if defined(__unix__) && !defined(__EMSCRIPTEN__)
#include <fcntl.h>
#include <unistd.h>
#endif

#include "platform/app/FrameTimer.h"
#include "platform/app/StopSignals.h"
#if !defined(__EMSCRIPTEN__)
#include "platform/app/WindowMapGuard.h"
#endif
#include "platform/app/render/Letterbox.h"
#include "platform/scene/Scene.h"
#include "platform/ui/EventSystem.h"

namespace engine {

namespace {

constexpr int kMousePointerId = -1;
constexpr int kPausedWakeMilliseconds = 250;
// What a window manager's frame usually takes, for sizing a window before its own is known.
constexpr SdlApp::WindowFrame kTypicalFrame{30, 2, 2, 2};
// Frames to wait for a window manager to say how large its frame is.
constexpr int kFramelessLooks = 60;

#if !defined(__EMSCRIPTEN__)
// How long SDL may wait for a window manager to map the window before it is asked again.
constexpr std::chrono::seconds kMapPatience{2};

std::string MapWaitLine(MapWait waited) {
    const std::string patience = std::to_string(kMapPatience.count());
    const std::string twice = std::to_string(2 * kMapPatience.count());
    return waited == MapWait::AskedAgain
               ? "the window manager had not shown the window after " + patience + " s; asked again, it did"
               : "the window manager has not shown the window after " + twice +
                     " s; the game goes on, and the window appears once the window manager shows it";
}
#endif

// An SDL call that may show the window (making it, or making it again as an OpenGL one),
// bounded where SDL's own wait for the window manager is not; `notice` hears of a window
// manager that was slow.
template <class Call>
auto Showing(const std::function<void(const std::string&)>& notice, Call call) {
#if defined(__EMSCRIPTEN__)
    (void)notice;
    return call();
#else
    WindowMapGuard guard(kMapPatience);
    auto result = call();
    const MapWait waited = guard.Finish();
    if (notice && waited != MapWait::Shown) notice(MapWaitLine(waited));
    return result;
#endif
}

// A remembered place may be on a monitor that has gone since: its title bar must still be
// on one that is there, or the player could not reach the window.
bool OnSomeDisplay(int x, int y, int width) {
    const SDL_Point titleBar{x + width / 2, y + 10};
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect bounds;
        if (SDL_GetDisplayBounds(i, &bounds) == 0 && SDL_PointInRect(&titleBar, &bounds)) return true;
    }
    return false;
}

// With no display SDL falls back to a driver that draws into memory: the window would open
// nowhere and the game run unseen until killed. Such a driver is fine when asked for by name
// (SDL_VIDEODRIVER=dummy in tests and scripts).
bool DrawsSomewhere(std::string& error) {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || (std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0)) return true;
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if (asked && std::strstr(asked, driver)) return true;
    error = "no display to open the window on (neither DISPLAY nor WAYLAND_DISPLAY leads to one); "
            "--headless --frames N plays without a window";
    return false;
}

// Standard error sent to /dev/null for a scope, where the platform allows it.
class QuietStderr {
public:
    QuietStderr() {
#if defined(__unix__) && !defined(__EMSCRIPTEN__)
        std::fflush(stderr);
        m_saved = ::dup(STDERR_FILENO);
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (m_saved >= 0 && null >= 0) ::dup2(null, STDERR_FILENO);
        if (null >= 0) ::close(null);
#endif
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;
    ~QuietStderr() {
#if defined(__unix__) && !defined(__EMSCRIPTEN__)
        if (m_saved < 0) return;
        std::fflush(stderr);
        ::dup2(m_saved, STDERR_FILENO);
        ::close(m_saved);
#endif
    }

private:
    [[maybe_unused]] int m_saved = -1;
};

}  // namespace

SdlApp::SdlApp(SdlAppConfig config) : m_config(std::move(config)), m_fullscreen(m_config.fullscreen) {}

SdlApp::~SdlApp() { Shutdown(); }

void SdlApp::FitWindowSize(Vector2 logicalSize, const SDL_Rect& usable, const WindowFrame& frame, int& width, int& height) {
    const int roomWidth = std::max(1, usable.w - frame.left - frame.right);
    const int roomHeight = std::max(1, usable.h - frame.top - frame.bottom);
    const double aspect = static_cast<double>(logicalSize.x) / logicalSize.y;
    height = std::min(roomHeight, static_cast<int>(std::floor(roomWidth / aspect)));
    width = std::min(roomWidth, static_cast<int>(std::lround(height * aspect)));
    width = std::max(1, width);
    height = std::max(1, height);
}

SdlApp::VideoHold::~VideoHold() {
    if (m_held) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlApp::DisplayAvailable(std::string& error, VideoHold& hold) {
    bool started = false;
    {
        // The display libraries SDL tries write their own complaints (Wayland's about
        // XDG_RUNTIME_DIR); the verdict below is the one line the player needs.
        QuietStderr quiet;
        started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    }
    if (!started) {
        error = std::string("cannot start SDL video: ") + SDL_GetError();
        return false;
    }
    const bool available = DrawsSomewhere(error);
    if (available && !hold.m_held) {
        hold.m_held = true;
    } else {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    return available;
}

bool SdlApp::Init(std::string& error) {
    if (m_window) return true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot start SDL video: ") + SDL_GetError();
        return false;
    }
    m_videoInited = true;
    if (!DrawsSomewhere(error)) {
        Shutdown();
        return false;
    }

    int width = m_config.windowWidth;
    int height = m_config.windowHeight;
    m_fitting.reset();
    if (width <= 0 || height <= 0) {
        SDL_Rect usable{0, 0, 540, 960};
        if (SDL_GetDisplayUsableBounds(0, &usable) != 0) SDL_GetDisplayBounds(0, &usable);
        // The frame is not known before the window is; a usual one until it is.
        FitWindowSize(m_config.logicalSize, usable, kTypicalFrame, width, height);
        m_fitting = usable;
    }
    WindowRenderer::Setup setup;
    setup.preference = m_config.renderer;
    setup.probeChildName = m_config.gpuProbeChildName;
    setup.known = m_config.knownRenderer;
    setup.chosen = m_config.rendererChosen;
    m_windowRenderer = std::make_unique<WindowRenderer>(std::move(setup));
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | m_windowRenderer->windowFlags();
    if (m_fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    int x = SDL_WINDOWPOS_CENTERED;
    int y = SDL_WINDOWPOS_CENTERED;
    if (m_config.windowX && m_config.windowY && OnSomeDisplay(*m_config.windowX, *m_config.windowY, width)) {
        x = *m_config.windowX;
        y = *m_config.windowY;
    }
    m_window = Showing(m_config.windowNotice, [&] { return SDL_CreateWindow(m_config.title.c_str(), x, y, width, height, flags); });
    if (!m_window) {
        error = std::string("cannot open the window: ") + SDL_GetError();
        Shutdown();
        return false;
    }
    m_windowedPlace = {x, y, width, height};
    m_restoring.reset();
    m_framelessLooks = 0;
    m_settled = false;
    if (x != SDL_WINDOWPOS_CENTERED) m_restoring = SDL_Point{x, y};
    if (m_fullscreen) m_fitting.reset();
    if (!m_fullscreen) RememberWindowedPlace();
    SetIcon();
    m_controllers.Open();
    if (!Showing(m_config.windowNotice, [this] { return m_windowRenderer->Create(m_window); })) {
        error = std::string("cannot make a renderer for the window: ") + SDL_GetError();
        Shutdown();
        return false;
    }
    try {
        m_drawer = std::make_unique<Renderer>(m_windowRenderer->sdl(), m_config.fontFile, m_config.logicalSize);
        ShowThroughWindowRenderer();
    } catch (const std::exception& e) {
        error = e.what();
        Shutdown();
        return false;
    }
    m_quit = false;
    m_minimised = false;
    m_focused = true;
    m_mouseDown = false;
    return true;
}

void SdlApp::Shutdown() {
    m_controllers.Close();
    SDL_ShowCursor(SDL_ENABLE);
    m_drawer.reset();  // its textures belong to the SDL renderer
    m_windowRenderer.reset();
    if (m_window) SDL_DestroyWindow(m_window);
    m_window = nullptr;
    if (m_videoInited) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    m_videoInited = false;
}

std::optional<RendererVerdict> SdlApp::rendererVerdict() const {
    return m_windowRenderer ? m_windowRenderer->verdict() : m_config.knownRenderer;
}

void SdlApp::FrameShown() {
    if (!m_windowRenderer->FrameShown()) return;
    // The window is made again as an OpenGL one on the way: what it showed is gone, and the
    // next frame is drawn whole on the new renderer.
    const bool rebound =
        Showing(m_config.windowNotice, [this] { return m_drawer->Rebind([this] { return m_windowRenderer->Switch(); }); });
    if (!rebound) m_quit = true;
    ShowThroughWindowRenderer();
}

void SdlApp::ShowThroughWindowRenderer() {
    if (!m_windowRenderer->showsOwnSurface()) {
        m_drawer->ShowThrough(nullptr);
        return;
    }
    m_drawer->ShowThrough([windowRenderer = m_windowRenderer.get()](bool changed) { windowRenderer->ShowOwnSurface(changed); });
}

void SdlApp::RestoreShownFrame() {
    if (m_windowRenderer && m_windowRenderer->showsOwnSurface()) m_windowRenderer->ShowOwnSurface(false);
}

void SdlApp::SetFullscreen(bool fullscreen) {
    if (fullscreen && !m_fullscreen) RememberWindowedPlace();
    m_fullscreen = fullscreen;
    if (m_window) SDL_SetWindowFullscreen(m_window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void SdlApp::SetCursorHidden(bool hidden) {
    if (hidden == m_cursorHidden) return;
    m_cursorHidden = hidden;
    SDL_ShowCursor(hidden ? SDL_DISABLE : SDL_ENABLE);
}

void SdlApp::RememberWindowedPlace() {
    // A fullscreen or maximised window's size is the desktop's, not the one to come back to.
    if (!m_window || m_fullscreen || (SDL_GetWindowFlags(m_window) & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED))) return;
    SDL_GetWindowPosition(m_window, &m_windowedPlace.x, &m_windowedPlace.y);
    SDL_GetWindowSize(m_window, &m_windowedPlace.width, &m_windowedPlace.height);
}

void SdlApp::SettleFrame() {
    if ((!m_restoring && !m_fitting) || !m_window || m_fullscreen) return;
    WindowFrame frame;
    if (SDL_GetWindowBordersSize(m_window, &frame.top, &frame.left, &frame.bottom, &frame.right) != 0) return;
    // X11 answers "no frame" until the window manager has told it the frame's size; a frame
    // still unknown after a moment is taken for none (no window manager, or a borderless one).
    const bool noFrame = frame.top == 0 && frame.left == 0 && frame.bottom == 0 && frame.right == 0;
    if (noFrame && ++m_framelessLooks < kFramelessLooks) return;
    int x = 0, y = 0, width = 0, height = 0;
    SDL_GetWindowPosition(m_window, &x, &y);
    SDL_GetWindowSize(m_window, &width, &height);
    if (m_fitting) {
        // The largest window whose frame fits the work area, centred in it.
        const SDL_Rect usable = *m_fitting;
        int fitWidth = 0, fitHeight = 0;
        FitWindowSize(m_config.logicalSize, usable, frame, fitWidth, fitHeight);
        if (fitWidth != width || fitHeight != height) SDL_SetWindowSize(m_window, fitWidth, fitHeight);
        width = fitWidth;
        height = fitHeight;
        if (!m_restoring) {
            const int outerWidth = fitWidth + frame.left + frame.right;
            const int outerHeight = fitHeight + frame.top + frame.bottom;
            m_restoring = SDL_Point{usable.x + (usable.w - outerWidth) / 2 + frame.left, usable.y + (usable.h - outerHeight) / 2 + frame.top};
        }
    }
    // The place kept is the client area's, as SDL reports it, but a window manager may put a
    // new window's frame where the client area was asked to be, and the window would creep
    // down by its title bar on every launch. SDL_SetWindowPosition places the client area.
    const SDL_Point want = *m_restoring;
    if (x != want.x || y != want.y) SDL_SetWindowPosition(m_window, want.x, want.y);
    m_windowedPlace = {want.x, want.y, width, height};
    m_restoring.reset();
    m_fitting.reset();
    m_settled = true;
}

void SdlApp::SetIcon() {
    if (m_config.iconFile.empty()) return;
    // No icon is no reason to stop: the window manager shows its own.
    if (SDL_Surface* icon = IMG_Load(m_config.iconFile.string().c_str())) {
        SDL_SetWindowIcon(m_window, icon);
        SDL_FreeSurface(icon);
    }
}

Vector2 SdlApp::WindowToScreen(const Scene& scene, float windowX, float windowY) const {
    int windowWidth = 0;
    int windowHeight = 0;
    int outputWidth = 0;
    int outputHeight = 0;
    SDL_GetWindowSize(m_window, &windowWidth, &windowHeight);
    SDL_GetRendererOutputSize(m_windowRenderer->sdl(), &outputWidth, &outputHeight);
    // A high-density display has more pixels than the window has points.
    const float pixelsX = windowWidth > 0 ? windowX * static_cast<float>(outputWidth) / static_cast<float>(windowWidth) : windowX;
    const float pixelsY = windowHeight > 0 ? windowY * static_cast<float>(outputHeight) / static_cast<float>(windowHeight) : windowY;
    const Vector2 screen = scene.screenSize();
    const SDL_FPoint logical = Letterbox::Fit(screen, outputWidth, outputHeight).ToLogical(pixelsX, pixelsY);
    return {logical.x, screen.y - logical.y};
}

void SdlApp::Run(Scene& scene, EventSystem* events, const std::function<void(float dt)>& step) {
    if (!m_window) return;
    if (!m_gameInput) events = nullptr;
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    FrameTimer frames;
    SDL_Event event;
    while (!m_quit && !StopSignals::Requested()) {
        if (paused() && m_owesFrame) {
            m_owesFrame = false;
            step(0.0f);
            m_drawer->Present();
            continue;
        }
        if (paused()) {
            // Sleep until something happens (or a stop signal is worth a look); the game
            // clock does not see the pause.
            if (SDL_WaitEventTimeout(&event, kPausedWakeMilliseconds)) HandleEvent(event, scene, events);
            last = SDL_GetPerformanceCounter();
            continue;
        }
        while (SDL_PollEvent(&event)) HandleEvent(event, scene, events);
        SettleFrame();
        if (m_quit || paused()) continue;

        const Uint64 now = SDL_GetPerformanceCounter();
        const float dt = frames.Next(static_cast<double>(now - last) / frequency);
        last = now;
        step(dt);
        m_drawer->Present();
        if (m_config.firstFrameShown) std::exchange(m_config.firstFrameShown, nullptr)();
        FrameShown();

        // Vsync may be missing (software renderer, some X servers): sleep off the rest.
        const double spent = (SDL_GetPerformanceCounter() - now) / frequency;
        if (spent < kFrameSeconds) SDL_Delay(static_cast<Uint32>((kFrameSeconds - spent) * 1000.0));
    }
}

void SdlApp::HandleEvent(const SDL_Event& event, Scene& scene, EventSystem* events) {
    switch (event.type) {
    case SDL_QUIT:
        m_quit = true;
        break;
    case SDL_WINDOWEVENT:
        if (event.window.windowID == SDL_GetWindowID(m_window)) HandleWindowEvent(event.window, scene, events);
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // Every key is the game's, F11 too: the game asks the window for fullscreen.
        if (events) events->Post(InputEvent::Key(event.key.keysym.sym, event.type == SDL_KEYDOWN, event.key.repeat != 0));
        break;
    case SDL_TEXTINPUT:
        if (events) events->Post(InputEvent::Text(event.text.text));
        break;
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
        m_controllers.Refresh();
        break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        if (events) events->Post(InputEvent::Button(event.cbutton.button, event.type == SDL_CONTROLLERBUTTONDOWN));
        break;
    case SDL_CONTROLLERAXISMOTION:
        if (events) events->Post(InputEvent::Axis(event.caxis.axis, std::max(-1.0f, event.caxis.value / 32767.0f)));
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // Touches arrive as finger events too; their mouse echo would press twice.
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || !events) break;
        m_mouseDown = event.type == SDL_MOUSEBUTTONDOWN;
        events->PostPointer({m_mouseDown ? PointerKind::Down : PointerKind::Up,
                             WindowToScreen(scene, static_cast<float>(event.button.x), static_cast<float>(event.button.y)),
                             kMousePointerId});
        break;
    case SDL_MOUSEMOTION: {
        if (event.motion.which == SDL_TOUCH_MOUSEID || !events) break;
        const Vector2 at = WindowToScreen(scene, static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
        if (m_mouseDown) {
            events->PostPointer({PointerKind::Move, at, kMousePointerId});
        } else {
            events->Post(InputEvent::Hover(at));
        }
        break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        if (!events) break;
        // SDL gives fingers as fractions of the window.
        int windowWidth = 0;
        int windowHeight = 0;
        SDL_GetWindowSize(m_window, &windowWidth, &windowHeight);
        const PointerKind kind = event.type == SDL_FINGERDOWN ? PointerKind::Down
                                 : event.type == SDL_FINGERUP ? PointerKind::Up
                                                              : PointerKind::Move;
        events->PostPointer({kind,
                             WindowToScreen(scene, event.tfinger.x * static_cast<float>(windowWidth),
                                            event.tfinger.y * static_cast<float>(windowHeight)),
                             static_cast<int>(event.tfinger.fingerId)});
        break;
    }
    default:
        break;
    }
}

void SdlApp::PostFocus(Scene& scene, EventSystem* events, bool gained) {
    if (!m_gameInput) return;
    if (!events) {
        scene.BroadcastFocus(gained);
        return;
    }
    events->Post(InputEvent::Focus(gained));
    // The loop stops stepping while unfocused: one more frame, with no time in it, takes
    // the news to the game now (it saves, and a run pauses) rather than at the return.
    m_owesFrame = !gained;
}

void SdlApp::HandleWindowEvent(const SDL_WindowEvent& event, Scene& scene, EventSystem* events) {
    switch (event.event) {
    case SDL_WINDOWEVENT_CLOSE:
        m_quit = true;
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
        m_minimised = true;
        break;
    case SDL_WINDOWEVENT_MOVED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        SettleFrame();
        RememberWindowedPlace();
        // A resized output has lost what it showed (a canvas is cleared whenever it is sized):
        // the next frame is drawn and shown whole, on a surface of the new size where the
        // output is a surface of its own.
        m_drawer->Invalidate();
        if (m_windowRenderer->OutputOutgrown() && !m_drawer->Rebind([this] { return m_windowRenderer->RemakeOutput(); })) m_quit = true;
        break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
        m_minimised = false;
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        if (!m_focused) {
            m_focused = true;
            PostFocus(scene, events, true);
        }
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        if (m_focused) {
            m_focused = false;
            m_mouseDown = false;
            PostFocus(scene, events, false);
        }
        break;
    case SDL_WINDOWEVENT_EXPOSED:
        SettleFrame();
        // What the window showed is gone: the next frame is shown whole. While paused
        // nothing draws, and a window's back buffer need not keep the last frame: draw it
        // again so the window is not garbage.
        m_drawer->Invalidate();
        if (paused()) {
            m_drawer->Render(scene);
            m_drawer->Present();
        }
        break;
    default:
        break;
    }
}

}  // namespace engine
