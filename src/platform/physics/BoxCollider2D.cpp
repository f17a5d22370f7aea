/*
 * Turns a box given in pixels into a Box2D polygon on the collider's body. Define validates the
 * authored values, and Load scales them to the canvas and applies them through the setters, which
 * update a registered collider at once. Creating and reshaping both go through MakeShape, so they
 * agree on when a box is too small to exist.
 */
#include "platform/physics/BoxCollider2D.h"

#include <box2d/box2d.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <string>

#include "platform/physics/Physics2D.h"
#include "platform/resources/LoadContext.h"
#include "platform/resources/PropsReader.h"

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

BoxCollider2D::Props BoxCollider2D::Define(const PropsReader& reader) {
    reader.OnlyKeys("BoxCollider2D", {"size", "offset", "isTrigger"});
    Props props;
    props.size = reader.Vec2("size").value_or(Vector2{0.0f, 0.0f});
    if (props.size.x < 0.0f || props.size.y < 0.0f) reader.Fail("BoxCollider2D: 'size' must not be negative");
    props.offset = reader.Vec2("offset").value_or(Vector2{0.0f, 0.0f});
    props.isTrigger = reader.Bool("isTrigger").value_or(false);
    return props;
}

void BoxCollider2D::Load(const ComponentProps& authored, LoadContext& ctx) {
    // The cast is unchecked: `authored` must be the Props type that Define returns.
    const auto& props = static_cast<const Props&>(authored);
    const float scale = ctx.canvasScale();
    SetSize(props.size * scale);
    SetOffset(props.offset * scale);
    SetTrigger(props.isTrigger);
}

bool BoxCollider2D::MakeShape(Vector2 lossyScale, b2PolygonShape& box) const {
    // A mirrored object has a negative scale: size 40 at scale -2 is 80 wide. The offset below
    // keeps its sign, so the centre mirrors too.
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
    // The body stays without a fixture, and a later resize can still give it one.
    if (!MakeShape(lossyScale, box)) return;

    b2FixtureDef def;
    def.shape = &box;
    def.density = 1.0f;
    def.friction = 0.0f;
    def.isSensor = isTrigger();
    // Converted to the base pointer first, because the readers cast this integer straight back to
    // Collider2D*.
    def.userData.pointer = reinterpret_cast<uintptr_t>(static_cast<Collider2D*>(this));
    body.CreateFixture(&def);
}

bool BoxCollider2D::ReshapeFixture(b2Body& body, Vector2 lossyScale) {
    b2Fixture* fixture = body.GetFixtureList();
    if (!fixture) return false;
    b2PolygonShape box;
    // On false, Physics2D::Reshape recreates, which removes the old fixture and adds none while
    // the box is too small.
    if (!MakeShape(lossyScale, box)) return false;
    // Same kind of shape, new corners; the caller moves the broad-phase bounds along.
    *static_cast<b2PolygonShape*>(fixture->GetShape()) = box;
    return true;
}

}  // namespace engine
