#pragma once
#include <optional>

#include "platform/resources/ComponentProps.h"
#include "platform/resources/PropsReader.h"
#include <utility>
#include <vector>

#include "platform/scene/Component.h"

namespace engine {

// Scene-wide physics settings, authored once in a scene or template and applied to the
// scene's Physics2D when the object wakes. Template properties:
//   {"type": "PhysicsSettings", "ignoreLayerCollisions": [[11, 11], [12, 12], [12, 13]]}
// Each entry is a pair of layers (0..31) that stop meeting; the order within a pair does not
// matter. Pairs not listed keep meeting. Without a Physics2D service it does nothing.
class PhysicsSettings : public Component {
public:
    using LayerPair = std::pair<int, int>;

    const std::vector<LayerPair>& ignoredLayerPairs() const { return m_ignoredLayerPairs; }
    void SetIgnoredLayerPairs(std::vector<LayerPair> pairs) { m_ignoredLayerPairs = std::move(pairs); }

    struct Props : ComponentProps {
        std::vector<LayerPair> ignoredLayerPairs;
    };
    static Props Define(const PropsReader& reader);
    void Load(const ComponentProps& props, LoadContext& ctx) override;

protected:
    void Awake() override;

private:
    std::vector<LayerPair> m_ignoredLayerPairs;
};

}  // namespace engine
