#include "platform/web/WebApp.h"

#include <emscripten.h>
#include <emscripten/html5.h>
#include <emscripten/stack.h>


namespace engine {

namespace {

SDL_Event FocusEvent(SDL_Window* window, bool gained) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = SDL_GetWindowID(window);
    event.window.event = gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
    return event;
}

// Leaving Run to the browser gives the stack back (each exception-catching frame on the way
// out restores its stack pointer), yet the caller's locals, which the step reaches, still lie
// there, and every call the browser makes from then on (frames, touches, resizes) would start
// over them. Once the way out is done, the stack pointer goes back down to where Run was
// called, so everything runs below them.
EM_JS(void, KeepStackBelow, (uintptr_t pointer), { queueMicrotask(() => stackRestore(pointer)); });

// Read once a frame: a property lookup, no allocation.
EM_JS(int, PageHoldsGame, (), { return Module["holdGame"] ? 1 : 0; });

}  // namespace

void WebApp::Run(Scene& scene, EventSystem* events, const std::function<void(float dt)>& step) {
    m_scene = &scene;
    m_events = events;
    m_step = step;
    m_last = SDL_GetPerformanceCounter();
    KeepStackBelow(emscripten_stack_get_current());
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
    auto* app = static_cast<WebApp*>(self);
    app->SetFocus(change->hidden, app->m_held);
    return 0;
}

void WebApp::SetFocus(bool hidden, bool held) {
    if (!m_scene) return;
    const bool hadFocus = !m_hidden && !m_held;
    m_hidden = hidden;
    m_held = held;
    const bool hasFocus = !m_hidden && !m_held;
    if (hasFocus == hadFocus) return;
    m_finger.reset();
    HandleEvent(FocusEvent(window(), hasFocus), *m_scene, m_events);
    if (!hasFocus) {
        m_step(0.0f);  // one frame with no time in it takes the focus loss to the game now
        renderer()->Present();
    } else {
        m_last = SDL_GetPerformanceCounter();  // the time away is no time in the game
    }
}

void WebApp::Frame() {
    SetFocus(m_hidden, PageHoldsGame() != 0);
    SDL_Event event;
    while (SDL_PollEvent(&event)) Handle(event);
    if (m_hidden || m_held) {
        RestoreShownFrame();  // the held frame, should turning the phone have cleared it
        return;
    }
    const Uint64 now = SDL_GetPerformanceCounter();
    const float dt = m_frames.Next(static_cast<double>(now - m_last) / SDL_GetPerformanceFrequency());
    m_last = now;
    m_step(dt);
    renderer()->Present();
}

void WebApp::Handle(const SDL_Event& event) {
    // While the game has no focus the player's touches belong to the page (its overlay).
    const bool away = m_hidden || m_held;
    switch (event.type) {
    case SDL_FINGERDOWN:
        if (away || m_finger) return;
        m_finger = event.tfinger.fingerId;
        break;
    case SDL_FINGERMOTION:
        if (m_finger != event.tfinger.fingerId) return;
        break;
    case SDL_FINGERUP:
        if (m_finger != event.tfinger.fingerId) return;
        m_finger.reset();
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
        if (away) return;
        break;
    case SDL_WINDOWEVENT:
        // The tab's visibility and focus are SetFocus's (see the class comment).
        if (event.window.event == SDL_WINDOWEVENT_HIDDEN || event.window.event == SDL_WINDOWEVENT_SHOWN ||
            event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
            return;
        break;
    default:
        break;
    }
    HandleEvent(event, *m_scene, m_events);
    // A resized canvas is blank: while no frames are stepped the held scene is drawn again as
    // it stands (a phone turned back upright shows its run under the page's "tap" overlay).
    if (away && event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        renderer()->Render(*m_scene);
        renderer()->Present();
    }
}

}  // namespace engine
