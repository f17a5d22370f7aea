#pragma once

namespace blockshot {

// What the browser page around the game needs to hear from it: whether a run is being
// played, so that a page that must start the game again (at a new screen size) waits for the
// run's end. Told only when it changes.
class WebPage {
public:
    // Once a frame, after the game's step.
    void FramePlayed();

private:
    bool m_runInProgress = false;
};

}  // namespace blockshot
