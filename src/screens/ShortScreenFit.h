#pragma once
#include "platform/scene/Component.h"

namespace engine {
class Scene;
}

namespace blockshot {

// Lays a screen out on a screen shorter than the 9:16 its layout is drawn for (a 3:4
// tablet, say). The canvas scales by the width alone, so there the layout would run off the
// top and bottom and its parts crowd into each other. Instead the screen's root becomes a
// rect as tall as the designed screen, widened by as much, shrunk evenly to fill the real
// one: what is anchored to the top stays at the top, what is centred stays centred, the
// corners stay the corners, and every gap shrinks with the parts, so nothing meets that did
// not meet at 9:16. Parts added to the screen later lay out inside the same rect. On 9:16
// and taller screens nothing changes.
class ShortScreenFit : public engine::Component {
public:
    // The share of the designed height that the screen has: 1 at 9:16 and taller.
    static float Shrink(const engine::Scene& scene);

protected:
    // After the screen manager put the screen under its layer (which resets its scale).
    void Start() override;
};

}  // namespace blockshot
