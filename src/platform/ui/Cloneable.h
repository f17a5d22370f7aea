#pragma once

namespace engine {

class Component;
class GameObject;
class CloneMap;

// A component that ObjectCloner can copy (the dropdown copies its item template once per
// option). Copying happens in two passes over the whole subtree: first every component is
// copied onto its object's copy with its plain settings (pointers still aim at the source);
// then, once every copy exists, each copy re-aims the pointers that lead into the copied
// subtree at their copies. Listeners added at run time are never copied.
class Cloneable {
public:
    virtual ~Cloneable() = default;
    virtual Component& CloneOnto(GameObject& target) const = 0;
    virtual void RemapReferences(const CloneMap& /*map*/) {}
};

}  // namespace engine
