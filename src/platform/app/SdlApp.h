#pragma once
#include <SDL.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "platform/app/GameControllers.h"
#include "platform/app/render/Renderer.h"
#include "platform/app/render/RendererChoice.h"
#include "platform/app/render/WindowRenderer.h"
#include "platform/scene/Math.h"

namespace engine {

class Scene;
class EventSystem;

struct SdlAppConfig {
    std::string title;                          // the window's caption
    std::filesystem::path fontFile;             // the font every Text is drawn in
    Vector2 logicalSize{1080.0f, 1920.0f};
    int windowWidth = 0;                        // 0: fit the logical aspect into the desktop
    int windowHeight = 0;
    std::optional<int> windowX;                 // none: centred
    std::optional<int> windowY;
    bool fullscreen = false;
    RendererPreference renderer = RendererPreference::Auto;  // auto: the GPU only if it is a real one
    std::filesystem::path iconFile;             // a PNG; none or unreadable: the desktop's default
    // Not empty: the GPU is asked in a child run of this program shown under this name (the
    // program answers GpuProbe::AnswerIfChild; see WindowRenderer). Empty: asked in-process.
    std::string gpuProbeChildName;
    // What an earlier launch found (rendererVerdict()): on the same display, no probe runs.
    std::optional<RendererVerdict> knownRenderer;
    // Each renderer the window is given, and why (for the log): one at Init, and another
    // when the probe has answered.
    std::function<void(const RendererChoice&)> rendererChosen;
    // A line for the log when a window manager was slow to show the window (see
    // WindowMapGuard): asked again, or the game went on before it was shown.
    std::function<void(const std::string&)> windowNotice;
    // Called once, right after the first frame has been presented (the log marks it, so
    // a launch's time to its first frame can be measured from outside).
    std::function<void()> firstFrameShown;
};

// The desktop backend: one resizable portrait window with a Renderer in it.
//
// Run drives frames until the window closes: pending events (pointer, keys, game controllers
// and focus, all posted to the event system), then the caller's frame step, then present,
// paced to 60 Hz. While the window is minimised or has lost focus the loop waits for events
// instead of stepping, as a phone app pauses in the background; losing focus first runs one
// frame of no time so the game hears of it at once. Init and Shutdown are symmetric: Shutdown undoes what
// Init did (window, renderer, SDL video) and nothing more.
class SdlApp {
public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    explicit SdlApp(SdlAppConfig config);
    SdlApp(const SdlApp&) = delete;
    SdlApp& operator=(const SdlApp&) = delete;
    ~SdlApp();  // calls Shutdown

    // Opens the window. False with `error` set if SDL cannot, or if there is no display to
    // show it on (see DisplayAvailable).
    bool Init(std::string& error);

    // SDL video kept started from the display check to the window, so that a launch starts
    // it once: on a desktop that is a connection to the display server, its input method and
    // D-Bus, tens of milliseconds before the first frame. Stops it when it goes.
    class VideoHold {
    public:
        VideoHold() = default;
        VideoHold(const VideoHold&) = delete;
        VideoHold& operator=(const VideoHold&) = delete;
        ~VideoHold();

    private:
        friend class SdlApp;
        bool m_held = false;
    };
    // Whether a window would be seen: false, with `error` set, where SDL finds no display and
    // would fall back to a driver that draws into memory. Such drivers count when asked for
    // by name (SDL_VIDEODRIVER=dummy). For a program to refuse before it starts anything else;
    // on true, `hold` keeps SDL video started for the window.
    static bool DisplayAvailable(std::string& error, VideoHold& hold);
    void Shutdown();

    Renderer* renderer() const { return m_drawer.get(); }
    SDL_Window* window() const { return m_window; }
    // The renderer's verdict on this display, to pass as knownRenderer next time; none while
    // unknown.
    std::optional<RendererVerdict> rendererVerdict() const;

    // Runs until the window is closed or Quit is called. `step(dt)` advances the game one
    // frame and draws it with renderer(); Run presents it after. dt is wall time as a
    // FrameTimer hands it out. `events` may be null (no pointer input).
    void Run(Scene& scene, EventSystem* events, const std::function<void(float dt)>& step);
    void Quit() { m_quit = true; }
    // Off: the window's input is not the game's (a replay brings its own). The window still
    // closes, toggles fullscreen and pauses while it has no focus.
    void SetGameInput(bool on) { m_gameInput = on; }

    void SetFullscreen(bool fullscreen);
    bool fullscreen() const { return m_fullscreen; }
    void SetCursorHidden(bool hidden);
    const GameControllers& controllers() const { return m_controllers; }

    // Where the window last was and how big while neither fullscreen nor maximised: the place
    // to open it next time.
    struct WindowPlace {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
    };
    WindowPlace windowedPlace() const { return m_windowedPlace; }
    // True once, when the window has been fitted to its frame and put in its place.
    bool TakeSettled() { return std::exchange(m_settled, false); }

    // What the window manager's frame adds on each side, in pixels.
    struct WindowFrame {
        int top = 0;
        int left = 0;
        int bottom = 0;
        int right = 0;
    };
    // The default window size: the largest of the logical screen's shape, at any scale, that
    // fits the usable desktop area together with its frame.
    static void FitWindowSize(Vector2 logicalSize, const SDL_Rect& usable, const WindowFrame& frame, int& width, int& height);

    // Shows the last frame again where the output lost it meanwhile (a canvas is cleared
    // whenever it is sized); for a backend that steps no frames while it waits.
    void RestoreShownFrame();

    // One SDL event as Run treats it; for a backend that owns the loop itself.
    void HandleEvent(const SDL_Event& event, Scene& scene, EventSystem* events);

private:
    void HandleWindowEvent(const SDL_WindowEvent& event, Scene& scene, EventSystem* events);
    void PostFocus(Scene& scene, EventSystem* events, bool gained);
    void RememberWindowedPlace();
    // Once the window's frame is known: a default window is made the largest that fits the
    // work area with it, and a window opened at a place is put back there.
    void SettleFrame();
    void SetIcon();
    // A window position (points, y down) to the scene's screen position (y up), back through
    // the letterbox the renderer draws with.
    Vector2 WindowToScreen(const Scene& scene, float windowX, float windowY) const;
    bool paused() const { return m_minimised || !m_focused; }
    // After each frame shown: the probe may have found a GPU to move to.
    void FrameShown();
    // Where the window renderer shows a surface of its own, the drawer presents through it.
    void ShowThroughWindowRenderer();

    SdlAppConfig m_config;
    bool m_videoInited = false;
    SDL_Window* m_window = nullptr;
    std::unique_ptr<WindowRenderer> m_windowRenderer;
    std::unique_ptr<Renderer> m_drawer;
    bool m_fullscreen = false;
    bool m_quit = false;
    bool m_minimised = false;
    bool m_focused = true;    // until told otherwise: some desktops never send the first gain
    bool m_mouseDown = false;
    bool m_owesFrame = false;  // focus went: one frame still to run before waiting
    bool m_gameInput = true;
    bool m_cursorHidden = false;
    WindowPlace m_windowedPlace;
    std::optional<SDL_Point> m_restoring;  // the remembered place, until the frame is known
    std::optional<SDL_Rect> m_fitting;     // the work area a default window is fitted to
    int m_framelessLooks = 0;
    bool m_settled = false;
    GameControllers m_controllers;
};

}  // namespace engine
