#pragma once
#include <string>

#include "platform/scene/Component.h"

namespace engine {
class Scene;
class Text;
}  // namespace engine

namespace blockshot {

// A strip at the top of the screen that says where a screenshot went (or why it did not),
// for a second of real time: it keeps counting while a run is paused.
class ScreenshotNotice : public engine::Component {
public:
    static constexpr float kShownSeconds = 1.0f;

    // Builds the notice, hidden, as a root of the scene.
    static ScreenshotNotice& Build(engine::Scene& scene);

    void Show(std::string headline, std::string detail);
    // A frame of `seconds` has passed, paused or not.
    void FramePassed(float seconds);
    bool shown() const;

private:
    engine::Text* m_headline = nullptr;
    engine::Text* m_detail = nullptr;
    float m_secondsLeft = 0.0f;
};

}  // namespace blockshot
