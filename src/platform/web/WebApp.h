#pragma once
#include <SDL.h>

#include <emscripten/html5.h>

#include <cstdint>
#include <functional>
#include <optional>

#include "platform/app/FrameTimer.h"
#include "platform/app/SdlApp.h"

namespace engine {

// The browser backend: the desktop backend's canvas, renderer and input, stepped from the
// browser's animation frames (a page must not block in a loop of its own). It is an SdlApp
// with its own Run and Quit, so everything else the window offers works the same; callers
// hold it by its own type, as those two are not virtual.
//
// One finger is the pointer: a second finger down while the first is held is ignored, as the
// game's drag expects one.
//
// The game has the focus while the tab shows and the page does not hold it (the page holds
// the game while the phone lies sideways, say, by setting `Module.holdGame`). Losing it is
// heard at once (the game saves and pauses) and no frame is stepped until it comes back.
// SDL's own focus and blur news is not used: it arrives late, after a hidden tab shows again,
// and would make the game save a second time on its return.
class WebApp : public SdlApp {
public:
    using SdlApp::SdlApp;

    // Hands the frames to the browser and does not return: the page runs on. The caller's
    // stack is not kept, so `step` is copied and must reach what it uses by pointer; the app
    // itself must be on the heap and is never destroyed.
    void Run(Scene& scene, EventSystem* events, const std::function<void(float dt)>& step);
    void Quit();

private:
    static void Tick(void* self);
    static int VisibilityChanged(int eventType, const EmscriptenVisibilityChangeEvent* change, void* self);
    // Hears the tab's visibility and the page's hold; tells the scene when together they
    // change whether the game has the focus.
    void SetFocus(bool hidden, bool held);
    void Frame();
    void Handle(const SDL_Event& event);

    Scene* m_scene = nullptr;
    EventSystem* m_events = nullptr;
    std::function<void(float)> m_step;
    Uint64 m_last = 0;
    FrameTimer m_frames;
    bool m_hidden = false;
    bool m_held = false;
    std::optional<SDL_FingerID> m_finger;
};

}  // namespace engine
