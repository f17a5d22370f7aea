/*
 * Gives the shapes their signed distances, negative inside and positive outside, which Raster
 * turns into edge coverage. Box bounds the pixels worth testing. The helpers at the end build and
 * move polygons, in coordinates where y grows downwards.
 */
#include "Shapes.h"

#include <algorithm>
#include <limits>

namespace blockshot::assetgen {

float RoundRect::Distance(float u, float v) const {
    // Limits the radius to half the shorter side so hx and hy stay non-negative. A 20 by 10 box
    // with radius 8 uses 5, and its centre comes out at -5.
    const float r = std::min(radius, std::min(w, h) * 0.5f);
    const float hx = w * 0.5f - r;
    const float hy = h * 0.5f - r;
    const float qx = std::fabs(u - (x + w * 0.5f)) - hx;
    const float qy = std::fabs(v - (y + h * 0.5f)) - hy;
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - r;
}

float Ellipse::Distance(float u, float v) const {
    const float nx = (u - cx) / rx;
    const float ny = (v - cy) / ry;
    const float k = std::sqrt(nx * nx + ny * ny);
    // An approximation, exact on the outline and along the shorter axis. With radii 10 and 20, a
    // point 5 beyond the long end yields 2.5, so soft edges spread wider there. Both radii must be
    // non-zero.
    return (k - 1.0f) * std::min(rx, ry);
}

float Segment::Distance(float u, float v) const {
    const Vec2 p{u, v};
    const Vec2 ab = b - a;
    const float len2 = Dot(ab, ab);
    // Clamping t rounds off the ends, and a zero-length segment becomes a circle.
    const float t = len2 > 0.0f ? std::clamp(Dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return Length(p - (a + ab * t)) - radius;
}

Bounds Segment::Box() const {
    return {std::min(a.x, b.x) - radius, std::min(a.y, b.y) - radius, std::max(a.x, b.x) + radius,
            std::max(a.y, b.y) + radius};
}

float Polygon::Distance(float u, float v) const {
    float best = std::numeric_limits<float>::max();
    bool inside = false;
    const std::size_t n = points.size();
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        const Vec2 a = points[j];
        const Vec2 b = points[i];
        const Vec2 e = b - a;
        const Vec2 w{u - a.x, v - a.y};
        const float len2 = Dot(e, e);
        const float t = len2 > 0.0f ? std::clamp(Dot(w, e) / len2, 0.0f, 1.0f) : 0.0f;
        const Vec2 d = w - e * t;
        best = std::min(best, Dot(d, d));
        // Each edge crossed to the right of the point flips inside, so winding direction does not
        // matter. The uneven comparison counts a shared corner once and rules out e.y = 0 before
        // the division.
        if ((a.y > v) != (b.y > v) && u < a.x + (v - a.y) * e.x / e.y) {
            inside = !inside;
        }
    }
    const float dist = std::sqrt(best);
    return inside ? -dist : dist;
}

Bounds Polygon::Box() const {
    Bounds b{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest(),
             std::numeric_limits<float>::lowest()};
    for (const Vec2& p : points) {
        b.x0 = std::min(b.x0, p.x);
        b.y0 = std::min(b.y0, p.y);
        b.x1 = std::max(b.x1, p.x);
        b.y1 = std::max(b.y1, p.y);
    }
    return b;
}

Polygon StarPolygon(float cx, float cy, float outer, float inner, float rotation) {
    Polygon star;
    for (int i = 0; i < 10; ++i) {
        const float r = (i % 2 == 0) ? outer : inner;
        // Starts at the top and steps 36 degrees, alternating outer and inner points.
        const float angle = rotation - 1.5707963f + static_cast<float>(i) * 0.62831853f;
        star.points.push_back({cx + r * std::cos(angle), cy + r * std::sin(angle)});
    }
    return star;
}

// Scales and turns about pivot, then adds the unscaled offset. A quarter turn at scale 2 takes (1,
// 0) from the pivot to (0, 2), clockwise on screen.
Polygon Transformed(const Polygon& polygon, Vec2 pivot, float angle, float scale, Vec2 offset) {
    const float c = std::cos(angle) * scale;
    const float s = std::sin(angle) * scale;
    Polygon out;
    out.points.reserve(polygon.points.size());
    for (const Vec2& p : polygon.points) {
        const Vec2 d = p - pivot;
        out.points.push_back({pivot.x + offset.x + d.x * c - d.y * s, pivot.y + offset.y + d.x * s + d.y * c});
    }
    return out;
}

} // namespace blockshot::assetgen
