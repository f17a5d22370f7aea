/*
 * Looks up one bit in the ignore matrix, using the layers last synced to the colliders.
 */
#include "platform/physics/LayerFilter.h"

#include "platform/physics/Collider2D.h"

namespace engine {

bool LayerFilter::ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) {
    auto LayerOf = [](b2Fixture* fixture) {
        return reinterpret_cast<const Collider2D*>(fixture->GetUserData().pointer)->m_syncedLayer;
    };
    // A negative layer becomes a huge unsigned value, so the size check below catches it too.
    const auto a = static_cast<unsigned>(LayerOf(fixtureA));
    const auto b = static_cast<unsigned>(LayerOf(fixtureB));
    if (a >= m_ignored->size() || b >= m_ignored->size()) return true;  // no row for it: meets all
    return (((*m_ignored)[a] >> b) & 1u) == 0;
}

}  // namespace engine
