#include "platform/app/DesktopFeedback.h"

#include "platform/device/Device.h"

namespace engine {

DesktopFeedback::DesktopFeedback(Device& device) : m_device(device) {
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) == 0) {
        m_hapticInited = true;
        if (SDL_NumHaptics() > 0) m_haptic = SDL_HapticOpen(0);
        if (m_haptic && SDL_HapticRumbleInit(m_haptic) != 0) {
            SDL_HapticClose(m_haptic);
            m_haptic = nullptr;
        }
    }
    device.SetVibrationHandler([this] {
        if (m_haptic) SDL_HapticRumblePlay(m_haptic, 0.6f, 120);
    });
    device.SetKeepAwakeHandler([](bool awake) { awake ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver(); });
    if (device.keepAwake()) SDL_DisableScreenSaver();  // asked for before the window existed
}

DesktopFeedback::~DesktopFeedback() {
    m_device.SetVibrationHandler(nullptr);
    m_device.SetKeepAwakeHandler(nullptr);
    SDL_EnableScreenSaver();
    if (m_haptic) SDL_HapticClose(m_haptic);
    if (m_hapticInited) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
}

}  // namespace engine
