/*
 * Closes the owning dropdown on a click; Dropdown::Hide also destroys this blocker.
 */
#include "platform/ui/DropdownBlocker.h"

#include "platform/ui/Dropdown.h"

namespace engine {

void DropdownBlocker::OnPointerClick(const PointerEventData& /*event*/) { m_owner->Hide(); }

}  // namespace engine
