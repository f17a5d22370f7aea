#pragma once
#include <string>

#include "platform/scene/Component.h"

namespace engine {
class Scene;
}

namespace blockshot {

class DesktopShell;
class ScreenRecords;

// The player's best and last banked run and whether they have seen the first-run hint, kept
// in the shell's settings file (never in the save). A run counts once, when the banking that
// closes it is done, whichever way it closes (death, end screen, pause menu, the game's close).
//
// One lives on the shell's object in every build; the HUD and the screens find it once. A
// scene without one (a test's) shows no records and no hint.
class RunRecords : public engine::Component {
public:
    static RunRecords& Attach(engine::GameObject& host, DesktopShell& shell, std::string moveHint);
    static RunRecords* In(const engine::Scene& scene);

    float best() const;
    float last() const;
    // A run has scored: before that there is no best to beat, and nothing to cheer about.
    bool hasBest() const { return best() > 0.0f; }
    // A score that beats a best that already stood.
    bool Beats(float score) const { return hasBest() && score > best(); }
    // The last banked run beat the best before it: the menu's "NEW BEST".
    bool lastRunWasBest() const { return m_lastRunWasBest; }

    bool hintShown() const;
    void MarkHintShown();
    // "DRAG TO MOVE", or with keys too what they are.
    const std::string& moveHint() const { return m_moveHint; }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void Banked(float score);
    void Subscribe();
    void AttachToScreens();

    DesktopShell* m_shell = nullptr;
    std::string m_moveHint;
    ScreenRecords* m_onMainScreen = nullptr;
    ScreenRecords* m_onEndScreen = nullptr;
    int m_listener = -1;
    bool m_lastRunWasBest = false;
};

}  // namespace blockshot
