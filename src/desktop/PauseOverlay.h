#pragma once
#include "platform/scene/Component.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace blockshot {

// The paused run: game time stands still (the scene's clock is paused, so no row falls, no
// timer or power-up runs out and the speed does not step) behind a dim overlay with Resume
// and Main menu. Only the player resumes: a click or tap anywhere, Esc, P, or Start.
class PauseOverlay : public engine::Component {
public:
    static constexpr const char* kCaption = "Press Esc or click to resume";
    static constexpr const char* kTouchCaption = "Tap to resume";

    // Builds the overlay, hidden, as a root of the scene, saying how to resume.
    static PauseOverlay& Build(engine::Scene& scene, const char* caption = kCaption);

    bool paused() const;
    void Pause();
    void Resume();
    // Ends the run as if it were over: its score is banked and the main screen shows.
    void ToMainMenu();
};

}  // namespace blockshot
