#pragma once
#include "platform/scene/Component.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace blockshot {

struct AttributeData;
class UIAttributePanel;

// One row of the attribute screen: name, level, what the next level does and its price, and
// the button that buys it. The row holds the game's own attribute record, so a purchase
// changes the attribute list directly.
class AttributeUnit : public engine::Component {
public:
    AttributeData* m_attributeData = nullptr;
    engine::Text* m_textName = nullptr;
    engine::Text* m_textLevel = nullptr;
    engine::Text* m_textExpend = nullptr;
    engine::Text* m_textEffect = nullptr;  // what the next level does, now -> next
    engine::Button* m_btnExpend = nullptr;  // none until the row's first frame
    UIAttributePanel* m_uiAttributePanel = nullptr;

    // Writes the name, the level in plain digits, the price in the game's number format and
    // the next level's effect.
    void SetUI();

protected:
    void OnEnable() override;
    void Start() override;

private:
    void OnUpgradeClick();
};

}  // namespace blockshot
