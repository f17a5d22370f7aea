#pragma once
#include "platform/scene/Component.h"

namespace blockshot {

// The ring every pickup falls in, power-up or suit alike, so it reads as something to catch
// among the blocks. It keeps round around whatever size the pickup takes. (It holds still: a
// faded copy would be the software renderer's slowest draw, for every pickup, every frame.)
class PickupFrame : public engine::Component {
public:
    // The ring's diameter around a pickup of this size.
    static float Diameter(engine::Vector2 pickup);

protected:
    void Update() override;

private:
    engine::Vector2 m_fittedTo{-1.0f, -1.0f};  // the pickup's size the ring was last fitted to
};

}  // namespace blockshot
