#pragma once
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "platform/resources/ComponentProps.h"
#include "platform/scene/Math.h"

namespace engine {

// Plain definitions parsed from a template's JSON, with the format's defaults. Parsing and
// building are separate steps: a template is checked once when it is loaded, and every
// instantiation builds from these structs without touching JSON again.

// The authored rect, in design units (the builder multiplies position and size by the
// scene's canvas scale).
struct RectDef {
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 position{};  // anchored position
    Vector2 size{};      // size delta
    float rotation = 0.0f;
    Vector2 scale{1.0f, 1.0f};
};

// One {"type": ..., properties} entry. `props` is the whole entry as parsed; once the
// template's component types are known (Template::Define) it is checked into `defined`, the
// type's own definition that every build hands to Component::Load, and dropped.
struct ComponentDef {
    std::string type;
    nlohmann::json props;
    std::unique_ptr<const ComponentProps> defined;  // none for a type without properties
};

struct TemplateNode {
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    bool active = true;
    RectDef rect;
    std::vector<ComponentDef> components;
    std::vector<TemplateNode> children;
};

}  // namespace engine
