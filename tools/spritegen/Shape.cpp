/*
 * Supplies each shape's geometry as a signed distance and a bounding box, and settles its gradient
 * ends. Distance dispatches on the kind to the helpers above it, and a union recurses into its
 * children. LocalBounds has to enclose the places where Distance is negative, because the painter
 * visits only pixels around that box. ResolvePaints starts from the same box, so it must run after
 * the geometry and children are filled in.
 */
#include "tools/spritegen/Shape.h"

namespace korvane_spritegen {

namespace {
constexpr float kPi = 3.14159265358979f;

// Clamping r to half the shorter side turns a 20 by 10 box with radius 8 into a pill of radius 5.
// q is measured from the corner circle's centre; the first term handles points beyond it, the
// second those deeper inside.
float RoundedRect(Vec2 p, Vec2 pos, Vec2 size, float r) {
    const Vec2 half = size * 0.5f;
    const Vec2 c = pos + half;
    r = std::min({r, half.x, half.y});
    const Vec2 q{std::fabs(p.x - c.x) - half.x + r, std::fabs(p.y - c.y) - half.y + r};
    return Length(Vec2{std::max(q.x, 0.f), std::max(q.y, 0.f)}) + std::min(std::max(q.x, q.y), 0.f) - r;
}

// An estimate that is zero on the edge. With radii 5, 5 and a point 10 from the centre, k0 = 2 and
// k1 = 0.4 give 5. At the centre k1 is 0, so the smaller radius answers. Both radii must be
// non-zero.
float Ellipse(Vec2 p, Vec2 c, Vec2 r) {
    const Vec2 q = p - c;
    const float k0 = Length(Vec2{q.x / r.x, q.y / r.y});
    const float k1 = Length(Vec2{q.x / (r.x * r.x), q.y / (r.y * r.y)});
    return k1 > 0.f ? k0 * (k0 - 1.f) / k1 : -std::min(r.x, r.y);
}

float Segment(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a, ap = p - a;
    const float len2 = Dot(ab, ab);
    const float t = len2 > 0.f ? std::clamp(Dot(ap, ab) / len2, 0.f, 1.f) : 0.f;
    return Length(ap - ab * t);
}

// Needs at least one point. j starts at the last point so that the closing edge counts. Each edge
// crossed by a horizontal ray flips the sign, and the half-open y test keeps a shared vertex from
// counting twice.
float Polygon(Vec2 p, const std::vector<Vec2>& v) {
    float d2 = Dot(p - v[0], p - v[0]);
    float sign = 1.f;
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        const Vec2 e = v[j] - v[i], w = p - v[i];
        const float len2 = Dot(e, e);
        const Vec2 b = w - e * (len2 > 0.f ? std::clamp(Dot(w, e) / len2, 0.f, 1.f) : 0.f);
        d2 = std::min(d2, Dot(b, b));
        const bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
    }
    return sign * std::sqrt(d2);
}

// Angle of a point around c, degrees clockwise from 12 o'clock (y down), 0..360.
float ClockAngle(Vec2 p, Vec2 c) {
    float a = std::atan2(p.x - c.x, -(p.y - c.y)) * 180.f / kPi;
    if (a < 0.f) a += 360.f;
    return a;
}

Vec2 ClockPoint(Vec2 c, float r, float degrees) {
    const float a = degrees * kPi / 180.f;
    return {c.x + r * std::sin(a), c.y - r * std::cos(a)};
}
}  // namespace

float Shape::Distance(Vec2 p) const {
    switch (kind) {
        case Kind::Rect:
            return RoundedRect(p, position, size, radius);
        case Kind::Circle:
            return Length(p - center) - radius;
        case Kind::Ellipse:
            return Ellipse(p, center, radii);
        case Kind::Ring: {
            const float band = std::fabs(Length(p - center) - radius) - width * 0.5f;
            if (!arc) return band;
            const float from = arc->first, sweep = arc->second - arc->first;
            float rel = ClockAngle(p, center) - from;
            // An arc from 300 to 420 passes 12 o'clock: a point at 10 degrees gives -290, wrapped
            // to 70, which is within the sweep of 120.
            if (rel < 0.f) rel += 360.f;
            if (rel <= sweep) return band;
            // Round caps at both ends.
            const float capA = Length(p - ClockPoint(center, radius, from));
            const float capB = Length(p - ClockPoint(center, radius, arc->second));
            return std::min(capA, capB) - width * 0.5f;
        }
        case Kind::Polygon:
            return Polygon(p, points) - radius;
        case Kind::Line: {
            float d = 1e30f;
            for (std::size_t i = 0; i + 1 < points.size(); ++i) d = std::min(d, Segment(p, points[i], points[i + 1]));
            return d - width * 0.5f;
        }
        case Kind::Wave: {
            float f = baseline, slope = 0.f;
            for (const Harmonic& h : harmonics) {
                const float k = 2.f * kPi / h.wavelength;
                const float arg = k * p.x + h.phase * kPi / 180.f;
                f += h.amplitude * std::sin(arg);
                slope += h.amplitude * k * std::cos(arg);
            }
            // y points down, so points below the curve come out negative. The division turns the
            // vertical gap into roughly the perpendicular one: slope 1 and gap 2 give about 1.41.
            return (f - p.y) / std::sqrt(1.f + slope * slope);
        }
        case Kind::Glyph:
            return glyph ? glyph->Distance(p) : 1e6f;
        case Kind::Union: {
            float d = 1e30f;
            // A child measures in its own units, so a child scaled by 2 that reports 3 is 6 away
            // here.
            for (const Shape& c : children) d = std::min(d, c.Distance(c.transform.Inverse(p)) * c.transform.scale);
            return d;
        }
        case Kind::Group:
            break;
    }
    return 1e30f;
}

Box Shape::LocalBounds() const {
    Box b;
    switch (kind) {
        case Kind::Rect:
            b.Add(position);
            b.Add(position + size);
            break;
        case Kind::Circle:
            b.Add(center - Vec2{radius, radius});
            b.Add(center + Vec2{radius, radius});
            break;
        case Kind::Ellipse:
            b.Add(center - radii);
            b.Add(center + radii);
            break;
        case Kind::Ring: {
            const float r = radius + width * 0.5f;
            b.Add(center - Vec2{r, r});
            b.Add(center + Vec2{r, r});
            break;
        }
        case Kind::Polygon:
        case Kind::Line:
            for (Vec2 p : points) b.Add(p);
            b = b.Grown(kind == Kind::Line ? width * 0.5f : std::max(radius, 0.f));
            break;
        case Kind::Wave: {
            float amp = 0.f;
            for (const Harmonic& h : harmonics) amp += std::fabs(h.amplitude);
            b.Add(Vec2{-1e4f, baseline - amp});
            b.Add(Vec2{1e4f, 1e4f});
            break;
        }
        case Kind::Glyph:
            if (glyph) b = glyph->InkBounds();
            break;
        case Kind::Union:
        case Kind::Group:
            for (const Shape& c : children) b.Add(c.transform.Apply(c.LocalBounds()));
            break;
    }
    return b;
}

void Shape::ResolvePaints(const Box& canvas) {
    Box box = LocalBounds();
    // A wave runs off the sprite: its gradient spans from its crests to the sprite's bottom.
    if (kind == Kind::Wave) {
        box.min.x = canvas.min.x;
        box.max.x = canvas.max.x;
        // A crest at 70 on a sprite 64 high ends the box at 71, so the gradient keeps some height.
        box.max.y = std::max(canvas.max.y, box.min.y + 1.f);
    }
    if (fill) fill->Resolve(box);
    if (outline) outline->paint.Resolve(box);
    for (Shape& c : children) c.ResolvePaints(canvas);
}

}  // namespace korvane_spritegen
