#include "platform/web/WebFeedback.h"

#include <emscripten.h>

#include "platform/device/Device.h"

namespace engine {

namespace {

constexpr int kVibrationMilliseconds = 120;

EM_JS(void, Vibrate, (int milliseconds), {
    Module["vibrations"] = (Module["vibrations"] || 0) + 1;
    if (navigator.vibrate) navigator.vibrate(milliseconds);
});

// A wake lock is let go by the browser whenever the tab hides: it is asked for again when the
// tab shows while the game still wants it.
EM_JS(void, KeepScreenOn, (int on), {
    const page = Module["wakeLock"] || (Module["wakeLock"] = { wanted: false, lock: null });
    page.wanted = !!on;
    const request = () => {
        if (!page.wanted || page.lock || !navigator.wakeLock || document.hidden) return;
        navigator.wakeLock.request("screen").then((lock) => {
            page.lock = lock;
            lock.addEventListener("release", () => { page.lock = null; });
            if (!page.wanted) lock.release();
        }).catch(() => {});
    };
    if (!page.listening) {
        page.listening = true;
        document.addEventListener("visibilitychange", request);
    }
    if (page.wanted) request();
    else if (page.lock) page.lock.release();
});

}  // namespace

WebFeedback::WebFeedback(Device& device) : m_device(device) {
    device.SetVibrationHandler([] { Vibrate(kVibrationMilliseconds); });
    device.SetKeepAwakeHandler([](bool awake) { KeepScreenOn(awake ? 1 : 0); });
    if (device.keepAwake()) KeepScreenOn(1);  // asked for before the canvas existed
}

WebFeedback::~WebFeedback() {
    m_device.SetVibrationHandler(nullptr);
    m_device.SetKeepAwakeHandler(nullptr);
    KeepScreenOn(0);
}

}  // namespace engine
