#pragma once

namespace engine {

class Device;

// The phone feedback a browser gives: a short vibration through navigator.vibrate where the
// phone has one (the page counts them in Module.vibrations), and the screen kept on through a
// screen wake lock while the game asks to stay awake. Made once the canvas is up; the
// handlers go with it.
class WebFeedback {
public:
    explicit WebFeedback(Device& device);
    WebFeedback(const WebFeedback&) = delete;
    WebFeedback& operator=(const WebFeedback&) = delete;
    ~WebFeedback();

private:
    Device& m_device;
};

}  // namespace engine
