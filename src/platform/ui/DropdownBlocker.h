#pragma once
#include "platform/scene/Component.h"
#include "platform/ui/PointerEvents.h"

namespace engine {

class Dropdown;

// The transparent full-screen catch behind an open dropdown list: a click on it closes the list.
class DropdownBlocker : public Component, public IPointerClickHandler {
public:
    explicit DropdownBlocker(Dropdown& owner) : m_owner(&owner) {}
    void OnPointerClick(const PointerEventData& event) override;

private:
    Dropdown* m_owner;
};

}  // namespace engine
