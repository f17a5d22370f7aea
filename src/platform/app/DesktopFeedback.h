#pragma once
#include <SDL.h>

namespace engine {

class Device;

// The phone feedback a desktop window can give: no screen saver while the game asks to stay
// awake, and a short rumble where a haptic device exists. Made once the window is open;
// undone (handlers off, screen saver back, haptics closed) when it goes.
class DesktopFeedback {
public:
    explicit DesktopFeedback(Device& device);
    DesktopFeedback(const DesktopFeedback&) = delete;
    DesktopFeedback& operator=(const DesktopFeedback&) = delete;
    ~DesktopFeedback();

private:
    Device& m_device;
    SDL_Haptic* m_haptic = nullptr;
    bool m_hapticInited = false;
};

}  // namespace engine
