#include "platform/web/WebApp.h"

#include <emscripten.h>
#include <emscripten/html5.h>


namespace engine {

namespace {

SDL_Event FocusEvent(SDL_Window* window, bool gained) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = SDL_GetWindowID(window);
    event.window.event = gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
    return event;
}

}  // namespace

void WebApp::Run(Scene& scene, EventSystem* events, const std::function<void(float dt)>& step) {
    m_scene = &scene;
    m_events = events;
    m_step = step;
    m_last = SDL_GetPerformanceCounter();
    // A hidden tab gets no animation frames, so the news must reach the game from the
    // browser's event itself, or the save that goes with it would wait for the tab's return.
    emscripten_set_visibilitychange_callback(this, false, &WebApp::VisibilityChanged);
    // 0 frames per second: the browser's own animation frame rate. Simulating the infinite
    // loop unwinds nothing, so the caller's locals outlive this call.
    emscripten_set_main_loop_arg(&WebApp::Tick, this, 0, 1);
}

void WebApp::Quit() { emscripten_cancel_main_loop(); }

void WebApp::Tick(void* self) { static_cast<WebApp*>(self)->Frame(); }

int WebApp::VisibilityChanged(int, const EmscriptenVisibilityChangeEvent* change, void* self) {
    static_cast<WebApp*>(self)->SetHidden(change->hidden);
    return 0;
}

void WebApp::SetHidden(bool hidden) {
    if (hidden == m_hidden || !m_scene) return;
    m_hidden = hidden;
    m_finger.reset();
    HandleEvent(FocusEvent(window(), !hidden), *m_scene, m_events);
    if (hidden) {
        m_step(0.0f);  // one frame with no time in it takes the focus loss to the game now
    } else {
        m_last = SDL_GetPerformanceCounter();  // the hidden time is no time in the game
    }
}

void WebApp::Frame() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) Handle(event);
    if (m_hidden) return;
    const Uint64 now = SDL_GetPerformanceCounter();
    const float dt = m_frames.Next(static_cast<double>(now - m_last) / SDL_GetPerformanceFrequency());
    m_last = now;
    m_step(dt);
    renderer()->Present();
}

void WebApp::Handle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_FINGERDOWN:
        if (m_finger) return;
        m_finger = event.tfinger.fingerId;
        break;
    case SDL_FINGERMOTION:
        if (m_finger != event.tfinger.fingerId) return;
        break;
    case SDL_FINGERUP:
        if (m_finger != event.tfinger.fingerId) return;
        m_finger.reset();
        break;
    case SDL_WINDOWEVENT:
        // SDL's own word of the tab's visibility comes late; SetHidden has dealt with it.
        if (event.window.event == SDL_WINDOWEVENT_HIDDEN || event.window.event == SDL_WINDOWEVENT_SHOWN) return;
        break;
    default:
        break;
    }
    HandleEvent(event, *m_scene, m_events);
}

}  // namespace engine
