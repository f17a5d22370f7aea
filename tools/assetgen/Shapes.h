#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

namespace blockshot::assetgen {

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;
};

inline Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
inline Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
inline Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
inline float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
inline float Length(Vec2 a) { return std::sqrt(Dot(a, a)); }

struct Bounds {
    float x0 = 0.0f;
    float y0 = 0.0f;
    float x1 = 0.0f;
    float y1 = 0.0f;
};

// Every shape is a signed distance in sprite pixels (negative inside) plus the box it
// can touch; the canvas turns the distance into anti-aliased coverage.

struct RoundRect {
    float x = 0.0f;
    float y = 0.0f;
    float w = 0.0f;
    float h = 0.0f;
    float radius = 0.0f;

    float Distance(float u, float v) const;
    Bounds Box() const { return {x, y, x + w, y + h}; }
};

struct Circle {
    float cx = 0.0f;
    float cy = 0.0f;
    float radius = 0.0f;

    float Distance(float u, float v) const { return std::hypot(u - cx, v - cy) - radius; }
    Bounds Box() const { return {cx - radius, cy - radius, cx + radius, cy + radius}; }
};

// Not an exact distance, but close enough near the edge for anti-aliasing.
struct Ellipse {
    float cx = 0.0f;
    float cy = 0.0f;
    float rx = 0.0f;
    float ry = 0.0f;

    float Distance(float u, float v) const;
    Bounds Box() const { return {cx - rx, cy - ry, cx + rx, cy + ry}; }
};

struct Ring {
    float cx = 0.0f;
    float cy = 0.0f;
    float radius = 0.0f;
    float width = 0.0f;

    float Distance(float u, float v) const { return std::fabs(std::hypot(u - cx, v - cy) - radius) - width * 0.5f; }
    Bounds Box() const {
        const float r = radius + width;
        return {cx - r, cy - r, cx + r, cy + r};
    }
};

// A stroke: every point within `radius` of the segment a-b (round caps).
struct Segment {
    Vec2 a;
    Vec2 b;
    float radius = 0.0f;

    float Distance(float u, float v) const;
    Bounds Box() const;
};

// Any simple polygon (convex or not, either winding).
struct Polygon {
    std::vector<Vec2> points;

    float Distance(float u, float v) const;
    Bounds Box() const;
};

// A five-point star as a polygon.
Polygon StarPolygon(float cx, float cy, float outer, float inner, float rotation = 0.0f);

// A polygon moved, turned and scaled about a pivot; used to fling shards around.
Polygon Transformed(const Polygon& polygon, Vec2 pivot, float angle, float scale, Vec2 offset);

} // namespace blockshot::assetgen

namespace blockshot::assetgen {

// The band of the given width centred on another shape's edge.
template <class Shape>
struct Stroke {
    Shape shape;
    float width = 1.0f;

    float Distance(float u, float v) const { return std::fabs(shape.Distance(u, v)) - width * 0.5f; }
    Bounds Box() const {
        const Bounds b = shape.Box();
        return {b.x0 - width, b.y0 - width, b.x1 + width, b.y1 + width};
    }
};

// What two shapes share; used to keep highlights and decorations inside a body.
template <class A, class B>
struct Intersection {
    A first;
    B second;

    float Distance(float u, float v) const { return std::max(first.Distance(u, v), second.Distance(u, v)); }
    Bounds Box() const {
        const Bounds a = first.Box();
        const Bounds b = second.Box();
        return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
    }
};

// The first shape with the second cut out of it.
template <class A, class B>
struct Difference {
    A first;
    B second;

    float Distance(float u, float v) const { return std::max(first.Distance(u, v), -second.Distance(u, v)); }
    Bounds Box() const { return first.Box(); }
};

} // namespace blockshot::assetgen
