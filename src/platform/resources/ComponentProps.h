#pragma once

namespace engine {

// A component's authored properties, read from its template entry and checked once, when the
// template is loaded. Each component type with properties defines its own (Image::Props, ...);
// every instance built from the template applies the same one (Component::Load), so a build
// never reads JSON. Values stay in design units: the scene's canvas scale is applied then.
class ComponentProps {
public:
    virtual ~ComponentProps() = default;
};

}  // namespace engine
