/*
 * Turns a sprite, or a plain rectangle without one, into textured quads. Populate works out the
 * rectangle, the sprite's UVs and the colour once, then draws by type: one quad, up to nine for a
 * sliced border, or the part of the rectangle a fill covers. Radial fills cut the rectangle into
 * convex wedges with ClipHalfPlane and split those into quads. Border supplies the slice widths,
 * in the order left, bottom, right, top.
 */
#include "engine/ui/Image.h"

#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/UiMeshBuilder.h"

namespace eng {

void Image::Reflect(Reflector& r) {
    // fillAmount goes through its setter, so a value set by reflection is clamped as well.
    r.Base<Graphic>()
        .Property("sprite", &Image::GetSpriteRef, &Image::SetSpriteRef)
        .EnumField("imageType", &Image::type, {{"Simple", Type::Simple}, {"Sliced", Type::Sliced}, {"Filled", Type::Filled}})
        .Field("fillCenter", &Image::fillCenter)
        .EnumField("fillMethod", &Image::fillMethod,
                   {{"Horizontal", FillMethod::Horizontal}, {"Vertical", FillMethod::Vertical}, {"Radial90", FillMethod::Radial90},
                    {"Radial180", FillMethod::Radial180}, {"Radial360", FillMethod::Radial360}})
        .Field("fillOrigin", &Image::fillOrigin)
        .Property("fillAmount", &Image::GetFillAmount, &Image::SetFillAmount)
        .Field("fillClockwise", &Image::fillClockwise)
        .Field("pixelsPerUnitMultiplier", &Image::pixelsPerUnitMultiplier)
        .Field("sliceBorder", &Image::sliceBorder);
}

void Image::SetSprite(Sprite* sprite) {
    if (m_sprite.Get() == sprite) return;
    m_sprite = sprite;
    SetDirty();
}

void Image::SetFillAmount(float amount) {
    // Clamped before the comparison, so pushing past 1 on a full image causes no rebuild.
    amount = math::Clamp01(amount);
    if (amount == m_fillAmount) return;
    m_fillAmount = amount;
    SetDirty();
}

Vector2 Image::GetPreferredSize() const {
    // Scaled to 100 pixels per unit: a 64×32 sprite at 50 wants 128×64. A value of zero or less
    // leaves the pixel size as it is.
    if (const Sprite* s = m_sprite.Get()) return s->rect.Size() * (s->pixelsPerUnit > 0.f ? 100.f / s->pixelsPerUnit : 1.f);
    return Graphic::GetPreferredSize();
}

// The image's own border wins when any side is non-zero; otherwise the sprite atlas is asked. If
// the result is still zero, Populate draws a sliced image as a single quad.
Vector4 Image::Border() const {
    Vector4 border = sliceBorder;
    if (border == Vector4{})
        if (const Sprite* s = m_sprite.Get()) SpriteAtlas::FindBorder(*s, border);
    return border;
}

namespace {
// Sprite pixels as texture fractions: x = 64 and width 32 in a 256-wide texture give 0.25 and
// 0.125. Without a usable texture the whole 0 to 1 range is used, which also avoids dividing by
// zero.
Rect UvOf(const Sprite& s) {
    const Texture* t = s.texture.Get();
    if (!t || t->Width() <= 0 || t->Height() <= 0) return {0.f, 0.f, 1.f, 1.f};
    const float w = static_cast<float>(t->Width()), h = static_cast<float>(t->Height());
    return {s.rect.x / w, s.rect.y / h, s.rect.width / w, s.rect.height / h};
}
}  // namespace

void Image::Populate(UiMeshBuilder& builder) {
    const Rect r = GetRectTransform().GetRect();
    const Sprite* sprite = m_sprite.Get();
    const Rect uv = sprite ? UvOf(*sprite) : Rect{0.f, 0.f, 1.f, 1.f};
    const Texture* tex = sprite ? sprite->texture.Get() : nullptr;
    const Color c = DrawColor();
    switch (type) {
        case Type::Simple: builder.AddRect(r, uv, c, tex); return;
        case Type::Sliced:
            if (sprite && Border() != Vector4{}) {
                PopulateSliced(builder, r, uv, c, tex);
                return;
            }
            builder.AddRect(r, uv, c, tex);
            return;
        case Type::Filled: PopulateFilled(builder, r, uv, c, tex); return;
    }
}

void Image::PopulateSliced(UiMeshBuilder& b, const Rect& r, const Rect& uv, Color c, const Texture* tex) const {
    // Needs a sprite; Populate checks for one before calling.
    const Sprite& s = *m_sprite.Get();
    const Vector4 px = Border();
    // A multiplier of 2 draws the borders at half size.
    const float scale = pixelsPerUnitMultiplier > 0.f ? 1.f / pixelsPerUnitMultiplier : 1.f;
    float left = px.x * scale, bottom = px.y * scale, right = px.z * scale, top = px.w * scale;
    // Borders wider than the rectangle shrink together.
    if (left + right > r.width && left + right > 0.f) {
        // Borders of 30 and 30 in a width of 40 become 20 each, which leaves no middle column.
        const float k = r.width / (left + right);
        left *= k;
        right *= k;
    }
    if (bottom + top > r.height && bottom + top > 0.f) {
        const float k = r.height / (bottom + top);
        bottom *= k;
        top *= k;
    }
    const Rect sr = s.rect;
    // UV per sprite pixel. The cuts in us and vs use the unscaled border, so a shrunken corner
    // still shows its whole artwork.
    const float du = sr.width > 0.f ? uv.width / sr.width : 0.f, dv = sr.height > 0.f ? uv.height / sr.height : 0.f;
    const float xs[4] = {r.XMin(), r.XMin() + left, r.XMax() - right, r.XMax()};
    const float ys[4] = {r.YMin(), r.YMin() + bottom, r.YMax() - top, r.YMax()};
    const float us[4] = {uv.XMin(), uv.XMin() + px.x * du, uv.XMax() - px.z * du, uv.XMax()};
    const float vs[4] = {uv.YMin(), uv.YMin() + px.y * dv, uv.YMax() - px.w * dv, uv.YMax()};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) {
            if (x == 1 && y == 1 && !fillCenter) continue;
            // Drops pieces with no area, such as the column of a zero border or a middle that was
            // squeezed out.
            if (xs[x + 1] - xs[x] <= 0.f || ys[y + 1] - ys[y] <= 0.f) continue;
            b.AddRect(Rect::MinMaxRect(xs[x], ys[y], xs[x + 1], ys[y + 1]), Rect::MinMaxRect(us[x], vs[y], us[x + 1], vs[y + 1]), c, tex);
        }
}

namespace {

// Keeps the part of a convex polygon where cross(dir, p − origin) has `sign` ≥ 0.
int ClipHalfPlane(const Vector2* in, int n, Vector2* out, Vector2 origin, Vector2 dir, float sign) {
    // `in` and `out` must be different arrays, as input is still read while output is written. A
    // convex polygon gains at most one corner per cut, so a rectangle cut twice has at most 6 and
    // fits the callers' arrays of 8.
    int m = 0;
    for (int i = 0; i < n; ++i) {
        const Vector2 a = in[i], b = in[(i + 1) % n];
        const float da = sign * Vector2::Cross(dir, a - origin), db = sign * Vector2::Cross(dir, b - origin);
        if (da >= 0.f) out[m++] = a;
        // The edge crosses the line where the distance reaches zero: da = 3 and db = -1 put the
        // new corner 0.75 of the way to b. The signs differ here, so the divisor is never zero.
        if ((da >= 0.f) != (db >= 0.f)) out[m++] = a + (b - a) * (da / (da - db));
    }
    return m;
}

Vector2 Direction(float degrees) { return {std::cos(degrees * math::Deg2Rad), std::sin(degrees * math::Deg2Rad)}; }

}  // namespace

void Image::PopulateFilled(UiMeshBuilder& b, const Rect& r, const Rect& uv, Color c, const Texture* tex) const {
    const float amount = m_fillAmount;
    if (amount <= 0.f) return;
    if (fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical) {
        Rect pr = r, ur = uv;
        if (fillMethod == FillMethod::Horizontal) {
            // Position and UV shrink by the same share, so the fill uncovers the picture instead
            // of squeezing it. With origin 1, a width of 200 at 0.25 keeps the rightmost 50.
            pr.width *= amount;
            ur.width *= amount;
            if (fillOrigin == 1) {
                pr.x = r.XMax() - pr.width;
                ur.x = uv.XMax() - ur.width;
            }
        } else {
            pr.height *= amount;
            ur.height *= amount;
            if (fillOrigin == 1) {
                pr.y = r.YMax() - pr.height;
                ur.y = uv.YMax() - ur.height;
            }
        }
        b.AddRect(pr, ur, c, tex);
        return;
    }
    // Radial: a sweep from a start angle, in pieces of at most 90° so each piece cut from the
    // rectangle is convex.
    Vector2 centre = r.Center();
    float start = 0.f, total = 360.f;
    // Wraps any origin into 0 to 3, negatives included: 5 becomes 1 and -1 becomes 3.
    const int o = ((fillOrigin % 4) + 4) % 4;
    if (fillMethod == FillMethod::Radial90) {
        const Vector2 corners[4] = {{r.XMin(), r.YMin()}, {r.XMin(), r.YMax()}, {r.XMax(), r.YMax()}, {r.XMax(), r.YMin()}};
        // Angles from each corner along the inward diagonal. The sweep starts 45° to one side:
        // from the bottom-left, clockwise runs from 90° to 0° and counter-clockwise from 0° to
        // 90°.
        const float inward[4] = {45.f, -45.f, 225.f, 135.f};
        centre = corners[o];
        total = 90.f;
        start = inward[o] + (fillClockwise ? 45.f : -45.f);
    } else if (fillMethod == FillMethod::Radial180) {
        const Vector2 edges[4] = {{r.Center().x, r.YMin()}, {r.XMin(), r.Center().y}, {r.Center().x, r.YMax()}, {r.XMax(), r.Center().y}};
        // From the middle of each edge straight inwards; starting 90° to one side makes the half
        // turn stay within the rectangle.
        const float inward[4] = {90.f, 0.f, -90.f, 180.f};
        centre = edges[o];
        total = 180.f;
        start = inward[o] + (fillClockwise ? 90.f : -90.f);
    } else {
        // Here the origins run bottom, right, top, left, whereas the half turn above has left at 1
        // and right at 3.
        const float toward[4] = {-90.f, 0.f, 90.f, 180.f};
        start = toward[o];
    }
    const float sweep = total * amount;
    const float step = fillClockwise ? -1.f : 1.f;
    auto toUv = [&](Vector2 p) {
        // A rectangle with no width or height maps to the UV origin instead of dividing by zero.
        return Vector2{uv.x + (r.width != 0.f ? (p.x - r.x) / r.width : 0.f) * uv.width,
                       uv.y + (r.height != 0.f ? (p.y - r.y) / r.height : 0.f) * uv.height};
    };
    // A full-circle fill at 0.6 sweeps 216°, in pieces of 90, 90 and 36. The small margin stops
    // rounding from adding a sliver at the end.
    for (float done = 0.f; done < sweep - 1e-4f; done += 90.f) {
        const float piece = math::Min(90.f, sweep - done);
        float a0 = start + step * done, a1 = a0 + step * piece;
        if (a1 < a0) std::swap(a0, a1);  // counter-clockwise from a0 to a1
        Vector2 poly[8] = {{r.XMin(), r.YMin()}, {r.XMin(), r.YMax()}, {r.XMax(), r.YMax()}, {r.XMax(), r.YMin()}};
        Vector2 tmp[8];
        // Keeps what lies counter-clockwise of a0, then what lies clockwise of a1. The swap above
        // makes this the wedge between them for either fill direction.
        int n = ClipHalfPlane(poly, 4, tmp, centre, Direction(a0), 1.f);
        n = ClipHalfPlane(tmp, n, poly, centre, Direction(a1), -1.f);
        // Fan from the first corner, two triangles per quad (a lone triangle repeats a corner).
        for (int i = 1; i + 1 < n; i += 2) {
            const Vector2 q[4] = {poly[0], poly[i], poly[i + 1], i + 2 < n ? poly[i + 2] : poly[i + 1]};
            const Vector2 t[4] = {toUv(q[0]), toUv(q[1]), toUv(q[2]), toUv(q[3])};
            b.AddQuad(q, t, c, tex);
        }
    }
}

}  // namespace eng
