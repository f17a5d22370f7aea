#pragma once

namespace blockshot {

// What the browser page around the game needs to hear from it: whether a run is being
// played, so that a page that must start the game again (at a new screen size) waits for the
// run's end; and whether that run is moving, so that a phone turned upright again is asked for
// a tap only where something would otherwise move under the player's eyes (a paused run, the
// end card or a menu already wait for the player). Told only when it changes.
class WebPage {
public:
    // Once a frame, after the game's step. `clockPaused`: the game's clock stands still, as
    // under its own pause overlay.
    void FramePlayed(bool clockPaused);

private:
    bool m_runInProgress = false;
    bool m_runMoving = false;
};

}  // namespace blockshot
