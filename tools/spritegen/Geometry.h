#pragma once
// Plane geometry of the sprite tool: points in sprite pixels, x right, y down.

#include <algorithm>
#include <cmath>

namespace korvane_spritegen {

struct Vec2 {
    float x = 0.f, y = 0.f;
};
inline Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
inline Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
inline Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
inline float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
inline float Length(Vec2 a) { return std::sqrt(Dot(a, a)); }

/// An axis-aligned box; empty while min > max.
struct Box {
    Vec2 min{1e30f, 1e30f};
    Vec2 max{-1e30f, -1e30f};
    bool Empty() const { return min.x > max.x || min.y > max.y; }
    void Add(Vec2 p) {
        min = {std::min(min.x, p.x), std::min(min.y, p.y)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y)};
    }
    void Add(const Box& b) {
        if (b.Empty()) return;
        Add(b.min);
        Add(b.max);
    }
    Box Grown(float by) const { return Empty() ? *this : Box{{min.x - by, min.y - by}, {max.x + by, max.y + by}}; }
    Vec2 Center() const { return (min + max) * 0.5f; }
};

/// Local to parent: scale, then rotate (degrees, clockwise on screen), then offset.
struct Transform2 {
    Vec2 offset;
    float scale = 1.f;
    float rotate = 0.f;

    Vec2 Apply(Vec2 p) const {
        const float r = rotate * 3.14159265f / 180.f, c = std::cos(r), s = std::sin(r);
        const Vec2 q = p * scale;
        return Vec2{q.x * c - q.y * s, q.x * s + q.y * c} + offset;
    }
    Vec2 Inverse(Vec2 p) const {
        const float r = rotate * 3.14159265f / 180.f, c = std::cos(r), s = std::sin(r);
        const Vec2 q = p - offset;
        return Vec2{q.x * c + q.y * s, -q.x * s + q.y * c} * (1.f / scale);
    }
    /// This after `inner`: maps inner-local points to this transform's parent.
    Transform2 Then(const Transform2& inner) const {
        Transform2 t;
        t.scale = scale * inner.scale;
        t.rotate = rotate + inner.rotate;
        t.offset = Apply(inner.offset);
        return t;
    }
    /// The parent-space box around a local box.
    Box Apply(const Box& b) const {
        Box out;
        if (b.Empty()) return out;
        out.Add(Apply(b.min));
        out.Add(Apply(b.max));
        out.Add(Apply(Vec2{b.min.x, b.max.y}));
        out.Add(Apply(Vec2{b.max.x, b.min.y}));
        return out;
    }
};

}  // namespace korvane_spritegen
