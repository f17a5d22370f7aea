#pragma once
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string_view>

#include "platform/ui/PointerEvents.h"

namespace engine {

// Every kind of input the backends hand the game, through the event system's one queue, so
// that whatever reaches the game can be seen (and recorded) at one place in the frame.
enum class InputKind {
    Pointer,           // press, drag, release: routed to the UI
    Hover,             // the mouse moved with no button held (position only)
    Key,               // a keyboard key; `code` is its SDL keycode
    ControllerButton,  // `code` is an SDL_GameControllerButton
    ControllerAxis,    // `code` is an SDL_GameControllerAxis, `value` from -1 to 1
    Focus,             // the app gained (`down`) or lost focus
    Text,              // typed text (UTF-8 in `text`), as the keyboard and its layout make it
};

struct InputEvent {
    InputKind kind = InputKind::Pointer;
    PointerInput pointer;  // Pointer; Hover uses its position
    int code = 0;
    bool down = false;     // Key and ControllerButton: pressed; Focus: gained
    bool repeat = false;   // Key: the keyboard's auto-repeat
    float value = 0.0f;
    // Text: what one keystroke (or an input method) typed, NUL-terminated. Fixed in size so an
    // event never allocates; longer input comes as several events.
    static constexpr std::size_t kTextBytes = 32;
    char text[kTextBytes] = {};

    static InputEvent Key(int keycode, bool pressed, bool isRepeat = false) {
        InputEvent e;
        e.kind = InputKind::Key;
        e.code = keycode;
        e.down = pressed;
        e.repeat = isRepeat;
        return e;
    }
    static InputEvent Button(int button, bool pressed) {
        InputEvent e;
        e.kind = InputKind::ControllerButton;
        e.code = button;
        e.down = pressed;
        return e;
    }
    static InputEvent Axis(int axis, float position) {
        InputEvent e;
        e.kind = InputKind::ControllerAxis;
        e.code = axis;
        e.value = position;
        return e;
    }
    static InputEvent Focus(bool gained) {
        InputEvent e;
        e.kind = InputKind::Focus;
        e.down = gained;
        return e;
    }
    // `typed` is cut short at a whole UTF-8 character if it does not fit.
    static InputEvent Text(std::string_view typed) {
        InputEvent e;
        e.kind = InputKind::Text;
        std::size_t length = std::min(typed.size(), kTextBytes - 1);
        while (length > 0 && length < typed.size() && (static_cast<unsigned char>(typed[length]) & 0xC0) == 0x80) --length;
        if (length > 0) std::memcpy(e.text, typed.data(), length);
        return e;
    }
    static InputEvent Hover(Vector2 position) {
        InputEvent e;
        e.kind = InputKind::Hover;
        e.pointer.position = position;
        return e;
    }
};

// Whoever wants the input the UI does not route (keys, controller, hover, focus) listens on
// the event system. Listeners are told in the input stage of the frame, in posting order.
class IInputListener {
public:
    virtual ~IInputListener() = default;
    virtual void OnInput(const InputEvent& event) = 0;
};

}  // namespace engine
