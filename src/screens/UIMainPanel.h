#pragma once
#include "screens/UIBasePanel.h"

namespace engine {
class Button;
}

namespace blockshot {

// The menu: the logo (a Christmas one inside the Christmas window) and the buttons that start
// a run and open the suit and attribute screens.
class UIMainPanel : public UIBasePanel {
public:
    static UIMainPanel* Instance() { return s_instance; }

    void OnInit() override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnGameClick();
    void OnSuitClick();
    void OnAttributeClick();

    inline static UIMainPanel* s_instance = nullptr;
    engine::Button* m_btnGame = nullptr;
    engine::Button* m_btnSuit = nullptr;
    engine::Button* m_btnAttribute = nullptr;
    engine::GameObject* m_objLogo = nullptr;
    engine::GameObject* m_objChristmasLogo = nullptr;
};

}  // namespace blockshot
