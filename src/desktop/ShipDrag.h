#pragma once

namespace engine {
class Scene;
}

namespace blockshot {

class FullMove;

// Moves the ship the way a finger does: through the field's touch area, so its clamp to the
// screen and its wall rules hold for keys, sticks and the mouse alike. A finger that is on
// the field at the same time keeps its own anchor.
class ShipDrag {
public:
    // One drag step of `dx` pixels; false when there is no field to drag on.
    bool By(engine::Scene& scene, float dx);
    // The ship's x, or none (no field).
    bool ShipX(engine::Scene& scene, float& x);

private:
    FullMove* Area(engine::Scene& scene);

    FullMove* m_area = nullptr;  // the play screen lives until the game ends
};

}  // namespace blockshot
