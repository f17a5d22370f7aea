#pragma once
#include <vector>

#include "screens/UIBasePanel.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace blockshot {

class AttributeUnit;

// Spends the banked score on attribute levels: one row per attribute of the table, in table
// order, each with an upgrade button usable only while the banked total covers its price.
// Every purchase re-derives the shooter's combat figures at once; closing saves.
class UIAttributePanel : public UIBasePanel {
public:
    static constexpr int kRowPoolKey = 1005;  // shared with the suit screen's cells

    void OnInit() override;
    // Re-evaluates every row's button against the total, shows the total, re-derives the
    // combat figures.
    void SetBtn();

protected:
    void OnEnable() override;

private:
    void BuildRows();
    void OnCloseClick();
    void ShowTotal();

    engine::Text* m_Score = nullptr;
    engine::Button* m_btnClose = nullptr;
    engine::GameObject* m_transAttribute = nullptr;
    std::vector<AttributeUnit*> m_attributeUnits;
};

}  // namespace blockshot
