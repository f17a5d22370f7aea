#pragma once

namespace engine {

class ComponentRegistry;

// Image, Text, Button, Toggle, Dropdown, CanvasGroup, GridLayoutGroup, VerticalLayoutGroup,
// CanvasScaler, under those names.
void RegisterUiComponents(ComponentRegistry& registry);

}  // namespace engine
