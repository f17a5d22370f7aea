#pragma once
#include <box2d/box2d.h>

#include <array>
#include <cstdint>

namespace engine {

// Box2D's contact filter for Physics2D: two fixtures become a contact only if the layer
// collision matrix lets their objects' layers meet. Box2D asks when the bounds of a pair start
// to overlap and again for contacts flagged by b2Fixture::Refilter.
class LayerFilter : public b2ContactFilter {
public:
    // `ignored[a]` bit b: layers a and b do not meet. Read at every question, never copied.
    explicit LayerFilter(const std::array<std::uint32_t, 32>& ignored) : m_ignored(&ignored) {}

    bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override;

private:
    const std::array<std::uint32_t, 32>* m_ignored;
};

}  // namespace engine
