#pragma once
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

namespace engine {
class Image;
class ResourceStore;
class Sprite;
}  // namespace engine

namespace blockshot {

// The ring every pickup falls in, power-up or suit alike, so it reads as something to catch
// among the blocks. It keeps round around whatever size the pickup takes. (It holds still: a
// faded copy would be the software renderer's slowest draw, for every pickup, every frame.)
//
// The ring is an overlay of the pickup's own image reaching past its rect (Image::SetOverlay),
// so pickup and ring are one copy, drawn as one blend, not a second see-through draw over it.
class PickupFrame : public engine::Component {
public:
    // The ring's diameter around a pickup of this size.
    static float Diameter(engine::Vector2 pickup);
    static const engine::Sprite* LoadRing(engine::ResourceStore& store);

protected:
    void Awake() override;
    void Update() override;

private:
    void Fit();

    engine::Image* m_image = nullptr;  // the pickup's own
    const engine::Sprite* m_ring = nullptr;
    engine::Vector2 m_fittedTo{-1.0f, -1.0f};  // the pickup's size the ring was last fitted to
};

}  // namespace blockshot
