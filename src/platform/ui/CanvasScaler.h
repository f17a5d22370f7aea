#pragma once
#include <optional>

#include "platform/resources/ComponentProps.h"
#include "platform/resources/PropsReader.h"
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

namespace engine {

// Sets the scene's canvas scale (design units to pixels) from the screen size against the
// 900 x 1600 reference: the width ratio and the height ratio blended in log space by
// matchWidthOrHeight (0 = by width, 1 = by height), as UI scalers usually do, so a 0.5 match
// of a screen twice as wide gives the same scale as one twice as tall.
class CanvasScaler : public Component {
public:
    static constexpr Vector2 kReferenceResolution{900.0f, 1600.0f};

    Vector2 referenceResolution() const { return kReferenceResolution; }
    float matchWidthOrHeight() const { return m_match; }
    // Clamped to 0..1; rewrites the scene's scale at once once awake.
    void SetMatchWidthOrHeight(float match);
    float scaleFactor() const;

    // Properties: "match".
    struct Props : ComponentProps {
        std::optional<float> match;
    };
    static Props Define(const PropsReader& reader);
    void Load(const ComponentProps& props, LoadContext& ctx) override;

protected:
    void Awake() override;

private:
    float m_match = 0.0f;
    bool m_awake = false;
};

}  // namespace engine
