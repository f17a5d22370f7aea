#include "platform/physics/BoxCollider2D.h"

#include <box2d/box2d.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <string>

#include "platform/physics/Physics2D.h"
#include "platform/resources/LoadContext.h"

namespace engine {

namespace {
// Below a pixel Box2D's polygon code degenerates (it welds vertices closer than its slop).
constexpr float kMinExtentPixels = 1.0f;
}  // namespace

void BoxCollider2D::SetSize(Vector2 size) {
    if (m_size == size) return;
    m_size = size;
    RebuildShape();
}

void BoxCollider2D::Load(const nlohmann::json& props, LoadContext& ctx) {
    for (const auto& [key, value] : props.items()) {
        if (key != "type" && key != "size" && key != "offset" && key != "isTrigger") {
            ctx.Fail("BoxCollider2D: unknown property '" + key + "'");
        }
    }
    const float scale = ctx.canvasScale();
    const Vector2 size = ctx.Vec2(props, "size", {0.0f, 0.0f});
    if (size.x < 0.0f || size.y < 0.0f) ctx.Fail("BoxCollider2D: 'size' must not be negative");
    SetSize(size * scale);
    SetOffset(ctx.Vec2(props, "offset", {0.0f, 0.0f}) * scale);
    SetTrigger(ctx.Bool(props, "isTrigger", false));
}

bool BoxCollider2D::MakeShape(Vector2 lossyScale, b2PolygonShape& box) const {
    const float width = std::fabs(m_size.x * lossyScale.x);
    const float height = std::fabs(m_size.y * lossyScale.y);
    if (width < kMinExtentPixels || height < kMinExtentPixels) return false;  // no area: no part

    const float k = 1.0f / Physics2D::kPixelsPerUnit;
    const Vector2 centre = offset().Scaled(lossyScale) * k;
    box.SetAsBox(width * 0.5f * k, height * 0.5f * k, b2Vec2(centre.x, centre.y), 0.0f);
    return true;
}

void BoxCollider2D::CreateFixture(b2Body& body, Vector2 lossyScale) {
    b2PolygonShape box;
    if (!MakeShape(lossyScale, box)) return;

    b2FixtureDef def;
    def.shape = &box;
    def.density = 1.0f;
    def.friction = 0.0f;
    def.isSensor = isTrigger();
    def.userData.pointer = reinterpret_cast<uintptr_t>(static_cast<Collider2D*>(this));
    body.CreateFixture(&def);
}

bool BoxCollider2D::ReshapeFixture(b2Body& body, Vector2 lossyScale) {
    b2Fixture* fixture = body.GetFixtureList();
    if (!fixture) return false;
    b2PolygonShape box;
    if (!MakeShape(lossyScale, box)) return false;
    // Same kind of shape, new corners; the caller moves the broad-phase bounds along.
    *static_cast<b2PolygonShape*>(fixture->GetShape()) = box;
    return true;
}

}  // namespace engine
