#pragma once
#include <functional>

#include "platform/scene/Component.h"
#include "screens/UITypes.h"

namespace blockshot {

// Base of every screen. A screen is one scene object made from its template the first time
// it is shown, and kept until the game ends; showing and hiding only flip its active flag.
//
// Hooks for screens: OnInit runs once, at creation (from Awake), and must set `id` and
// `showMode`. A screen's OnEnable ("becoming active") runs at every show; its Start runs once,
// just before its first frame — always after OnInit and after the first show.
class UIBasePanel : public engine::Component {
public:
    EUiId id = EUiId::Null;
    EUIShowMode showMode = EUIShowMode::doNothing;

    bool IsKeepAbove() const { return isKeepAbove; }
    void SetIsKeepAbove(bool keepAbove) { isKeepAbove = keepAbove; }
    engine::GameObject* thisTrans() const { return m_thisTrans; }

    // Activates the screen, then OnShow.
    void show();
    // OnHide, deactivates the screen, then runs `a` if given.
    void hide(const std::function<void()>& a);
    // Deactivates the screen and drops it from the manager's shown set.
    void setHide();

    virtual void OnInit() {}
    virtual void OnShow(void* /*data*/) {}
    virtual void OnHide() {}

protected:
    // The creation hook: records the screen's node, then OnInit.
    void Awake() override;

private:
    bool isKeepAbove = false;
    engine::GameObject* m_thisTrans = nullptr;
};

}  // namespace blockshot
