#include "platform/physics/Collider2D.h"

#include "platform/physics/Physics2D.h"
#include "platform/scene/Scene.h"

namespace engine {

void Collider2D::SetTrigger(bool isTrigger) {
    if (m_isTrigger == isTrigger) return;
    m_isTrigger = isTrigger;
    // A solid box turning into a trigger (or back) is a new kind of contact: begin afresh.
    if (m_physics) m_physics->Recreate(*this);
}

void Collider2D::SetOffset(Vector2 offset) {
    if (m_offset == offset) return;
    m_offset = offset;
    RebuildShape();
}

void Collider2D::OnEnable() {
    if (Physics2D* physics = scene().services().physics) physics->Add(*this);
}

void Collider2D::OnDisable() {
    if (m_physics) m_physics->Remove(*this);
}

void Collider2D::RebuildShape() {
    if (m_physics) m_physics->Reshape(*this);
}

}  // namespace engine
