/*
 * Ties names to component classes in the registry passed in, with one Register call per class.
 * Each name is written out apart from the C++ type, so renaming a class does not change it, and a
 * new component needs a line of its own here.
 */
#include "platform/ui/RegisterUiComponents.h"

#include "platform/resources/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace engine {

void RegisterUiComponents(ComponentRegistry& registry) {
    registry.Register<Image>("Image");
    registry.Register<Text>("Text");
    registry.Register<Button>("Button");
    registry.Register<Toggle>("Toggle");
    registry.Register<Dropdown>("Dropdown");
    registry.Register<CanvasGroup>("CanvasGroup");
    registry.Register<GridLayoutGroup>("GridLayoutGroup");
    registry.Register<VerticalLayoutGroup>("VerticalLayoutGroup");
    registry.Register<CanvasScaler>("CanvasScaler");
}

}  // namespace engine
