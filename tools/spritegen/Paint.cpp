/*
 * Gives the colour of a solid, linear or radial fill at a point. Resolve() fits a gradient without
 * ends of its own to a shape's box, and must run before At() for such a paint.
 */
#include "tools/spritegen/Paint.h"

namespace korvane_spritegen {

void Paint::Resolve(const Box& box) {
    // Ends already set are kept, so a second call with another box changes nothing.
    if (hasEnds || kind == Kind::Solid || box.Empty()) return;
    if (kind == Kind::Linear) {
        from = {box.Center().x, box.min.y};
        to = {box.Center().x, box.max.y};
    } else {
        center = box.Center();
        // The radius reaches the corners: a 6 by 8 box gives 5.
        radius = Length(box.max - center);
    }
    hasEnds = true;
}

Color Paint::At(Vec2 p) const {
    if (kind == Kind::Solid) return color;
    float t = 0.f;
    if (kind == Kind::Linear) {
        const Vec2 axis = to - from;
        const float len2 = Dot(axis, axis);
        // Projects p onto the axis; an axis of no length gives the first stop.
        t = len2 > 0.f ? Dot(p - from, axis) / len2 : 0.f;
    } else {
        t = radius > 0.f ? Length(p - center) / radius : 0.f;
    }
    t = std::clamp(t, 0.f, 1.f);
    // Needs at least one stop, in ascending order of `at`.
    if (t <= stops.front().at) return stops.front().color;
    for (std::size_t i = 1; i < stops.size(); ++i) {
        if (t <= stops[i].at) {
            const float span = stops[i].at - stops[i - 1].at;
            const float u = span > 0.f ? (t - stops[i - 1].at) / span : 1.f;
            // Smoothed, so bands between stops do not show their joints.
            return Color::Lerp(stops[i - 1].color, stops[i].color, u * u * (3.f - 2.f * u));
        }
    }
    return stops.back().color;
}

bool Paint::Invisible() const {
    if (kind == Kind::Solid) return color.a <= 0.f;
    for (const Stop& s : stops)
        if (s.color.a > 0.f) return false;
    return true;
}

}  // namespace korvane_spritegen
