/*
 * Rasterises a list of shapes by evaluating each one's signed distance at pixel centres and
 * turning it into coverage. Paint hands every top-level shape a default transform and full
 * opacity; PaintShape recurses through groups, combining both on the way down, and draws the other
 * kinds itself. Colours reach the canvas premultiplied by alpha. Later shapes land on, or cut
 * into, what earlier ones left, so list order matters.
 */
#include "tools/spritegen/Painter.h"

#include <algorithm>
#include <cmath>

namespace korvane_spritegen {

namespace {
float Coverage(float d) { return std::clamp(0.5f - d, 0.f, 1.f); }

float SmoothStep(float t) {
    t = std::clamp(t, 0.f, 1.f);
    return t * t * (3.f - 2.f * t);
}
}  // namespace

void Painter::Paint(const std::vector<Shape>& shapes) {
    for (const Shape& s : shapes) PaintShape(s, Transform2{}, 1.f);
}

void Painter::PaintShape(const Shape& shape, const Transform2& parent, float opacity) {
    const Transform2 world = parent.Then(shape.transform);
    opacity *= shape.opacity;
    if (shape.kind == Shape::Kind::Group) {
        for (const Shape& c : shape.children) PaintShape(c, world, opacity);
        return;
    }
    if (opacity <= 0.f) return;
    const float scale = world.scale;
    // Distance answers in the shape's own units; multiplying by the scale gives the pixels that
    // Coverage needs.
    auto distanceAt = [&](Vec2 p) { return shape.Distance(world.Inverse(p)) * scale; };

    // Pixels the shape, its outline and its shadows can touch.
    const Box local = shape.LocalBounds();
    Box touched = world.Apply(local).Grown(2.f);
    for (const Shape::Shadow& s : shape.shadows) {
        Box moved = world.Apply(local).Grown((s.blur + std::max(s.spread, 0.f)) * scale + 2.f);
        moved.min = moved.min + s.offset * scale;
        moved.max = moved.max + s.offset * scale;
        touched.Add(moved);
    }
    const int x0 = std::max(0, static_cast<int>(std::floor(touched.min.x)));
    const int y0 = std::max(0, static_cast<int>(std::floor(touched.min.y)));
    const int x1 = std::min(m_canvas.Width(), static_cast<int>(std::ceil(touched.max.x)) + 1);
    const int y1 = std::min(m_canvas.Height(), static_cast<int>(std::ceil(touched.max.y)) + 1);
    if (x0 >= x1 || y0 >= y1) return;

    for (const Shape::Shadow& s : shape.shadows) {
        const float blur = s.blur * scale, spread = s.spread * scale;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                // The sample point moves back instead of the shape moving forward. The offset is
                // scaled but not rotated, so turning a shape leaves its shadow's direction alone.
                const Vec2 p = Vec2{float(x) + 0.5f, float(y) + 0.5f} - s.offset * scale;
                const float d = distanceAt(p) - spread;
                // The shadow fades from full at d = -blur through 0.5 at the edge to none at
                // +blur. Up to half a pixel of blur takes the hard edge, which also avoids
                // dividing by zero.
                const float a = blur > 0.5f ? 1.f - SmoothStep((d + blur) / (2.f * blur)) : Coverage(d);
                const float alpha = a * s.color.a * opacity;
                if (alpha <= 0.f) continue;
                const float rgba[4] = {s.color.r * alpha, s.color.g * alpha, s.color.b * alpha, alpha};
                if (shape.mode == Shape::Mode::Cut)
                    m_canvas.Erase(x, y, alpha);
                else
                    m_canvas.Over(x, y, rgba);
            }
        }
    }

    const float outlineWidth = shape.outline ? shape.outline->width * scale : 0.f;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const Vec2 p{float(x) + 0.5f, float(y) + 0.5f};
            const Vec2 q = world.Inverse(p);
            const float d = shape.Distance(q) * scale;
            const float total = Coverage(d);
            if (total <= 0.f) continue;
            if (shape.mode == Shape::Mode::Cut) {
                m_canvas.Erase(x, y, total * opacity);
                continue;
            }
            // Fill inside the outline band, the outline under it out to the edge.
            float rgba[4] = {0.f, 0.f, 0.f, 0.f};
            float fillAlpha = 0.f;
            if (shape.fill) {
                const Color f = shape.fill->At(q);
                fillAlpha = f.a * (shape.outline ? Coverage(d + outlineWidth) : total);
                rgba[0] = f.r * fillAlpha;
                rgba[1] = f.g * fillAlpha;
                rgba[2] = f.b * fillAlpha;
                rgba[3] = fillAlpha;
            }
            if (shape.outline) {
                const Color o = shape.outline->paint.At(q);
                // The outline takes what the fill leaves, so the two meet without a seam: with
                // both opaque and an outline 3 pixels wide, d = -3 gives 0.5 fill plus 0.5
                // outline.
                const float oa = o.a * total * (1.f - fillAlpha);
                rgba[0] += o.r * oa;
                rgba[1] += o.g * oa;
                rgba[2] += o.b * oa;
                rgba[3] += oa;
            }
            for (float& c : rgba) c *= opacity;
            if (rgba[3] > 0.f) m_canvas.Over(x, y, rgba);
        }
    }
}

}  // namespace korvane_spritegen
