#include "screens/ScreenComponents.h"

#include "audio/DravikDropdown.h"
#include "platform/resources/ComponentRegistry.h"
#include "screens/AttributeUnit.h"
#include "screens/SaveNotice.h"
#include "screens/SuitUnit.h"
#include "screens/UIAttributePanel.h"
#include "screens/UIEndPanel.h"
#include "screens/UIMainPanel.h"
#include "screens/UIPanelManager.h"
#include "screens/UISuitPanel.h"
#include "screens/UITipsPanel.h"

namespace blockshot {

void RegisterScreenComponents(engine::ComponentRegistry& registry) {
    registry.Register<UIPanelManager>("UIPanelManager");
    registry.Register<UIMainPanel>("UIMainPanel");
    registry.Register<UIEndPanel>("UIEndPanel");
    registry.Register<UIAttributePanel>("UIAttributePanel");
    registry.Register<AttributeUnit>("AttributeUnit");
    registry.Register<UISuitPanel>("UISuitPanel");
    registry.Register<SuitUnit>("SuitUnit");
    registry.Register<UITipsPanel>("UITipsPanel");
    registry.Register<DravikDropdown>("DravikDropdown");
    registry.Register<SaveNotice>("SaveNotice");
}

}  // namespace blockshot
