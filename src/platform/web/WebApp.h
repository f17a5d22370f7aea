#pragma once
#include <SDL.h>

#include <emscripten/html5.h>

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
// game's drag expects one. A hidden tab is a lost focus: the scene hears it (the game saves
// and pauses) and no frame is stepped until the tab shows again; the browser itself stops
// animation frames meanwhile.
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
    void SetHidden(bool hidden);
    void Frame();
    void Handle(const SDL_Event& event);

    Scene* m_scene = nullptr;
    EventSystem* m_events = nullptr;
    std::function<void(float)> m_step;
    Uint64 m_last = 0;
    FrameTimer m_frames;
    bool m_hidden = false;
    std::optional<SDL_FingerID> m_finger;
};

}  // namespace engine
