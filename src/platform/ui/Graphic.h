#pragma once
#include <cstdint>
#include <optional>

#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

namespace engine {
class PropsReader;
}

namespace engine {

// Something the renderer draws in its object's rect: the base of Image and Text.
//
// The colour is what was authored; a Selectable may lay a tint over it (the grey of a
// disabled button), kept apart so that lifting the tint restores the authored colour. The
// renderer draws drawColor(). Raycast targets are what the event system hits; a disabled
// component is neither drawn nor hit.
class Graphic : public Component {
public:
    Color color() const { return m_color; }
    void SetColor(Color color);
    Color tint() const { return m_tint; }
    void SetTint(Color tint);
    // color × tint, channel by channel.
    Color drawColor() const;

    bool raycastTarget() const { return m_raycastTarget; }
    void SetRaycastTarget(bool on) { m_raycastTarget = on; }

    // Bumped on every change that alters the drawing, so the renderer can cache.
    std::uint32_t version() const { return m_version; }

protected:
    void MarkChanged() { ++m_version; }
    // "color" and "raycastTarget", which every graphic takes.
    struct GraphicProps {
        std::optional<Color> color;
        std::optional<bool> raycastTarget;
    };
    static GraphicProps DefineGraphic(const PropsReader& reader);
    void LoadGraphic(const GraphicProps& props);

private:
    Color m_color = Color::White();
    Color m_tint = Color::White();
    bool m_raycastTarget = true;
    std::uint32_t m_version = 0;
};

}  // namespace engine
