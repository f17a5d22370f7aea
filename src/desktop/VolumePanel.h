#pragma once
#include "platform/scene/Component.h"

namespace engine {
class Scene;
class Slider;
class Text;
}  // namespace engine

namespace blockshot {

class DesktopShell;

// The desktop's sound levels: a music and an effects slider over the main screen, opened by
// its VOLUME button. A change is heard at once (the effects slider clicks at its new level)
// and kept in the settings file when the panel closes (DONE or Esc).
class VolumePanel : public engine::Component {
public:
    static constexpr float kKeyStep = 0.1f;  // what one press of Left or Right moves a slider

    // Builds the panel, hidden, as a root of the scene.
    static VolumePanel& Build(engine::Scene& scene, DesktopShell& shell);

    bool open() const;
    void Open();
    void Close();

private:
    void LevelsChanged(bool effects);
    void ShowLevels();

    DesktopShell* m_shell = nullptr;
    engine::Slider* m_music = nullptr;
    engine::Slider* m_effects = nullptr;
    engine::Text* m_musicLevel = nullptr;
    engine::Text* m_effectsLevel = nullptr;
};

}  // namespace blockshot
