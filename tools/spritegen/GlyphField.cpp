/*
 * Turns a glyph's coverage bitmap into a signed distance field and samples it at any point. The
 * constructor splits the pixels into inside and outside, runs a distance transform for each set
 * and joins the two into one field, negative within the ink. Each transform works on columns first
 * and then on rows, sharing scratch buffers between lines. Distances are stored in bitmap pixels
 * and become sprite units only when sampled.
 */
#include "tools/spritegen/GlyphField.h"

#include <limits>

namespace korvane_spritegen {

namespace {

// One row or column of squared distances (Felzenszwalb and Huttenlocher): f in, d out.
void Transform1D(const std::vector<float>& f, std::vector<float>& d, std::vector<int>& v, std::vector<float>& z) {
    // d[q] is the minimum over i of (q - i)² + f[i], found as the lower envelope of parabolas.
    // v[k] is the position of the k-th parabola in the envelope, which is lowest from z[k] to z[k
    // + 1]. With n samples, v needs n entries and z needs n + 1.
    const int n = static_cast<int>(f.size());
    constexpr float inf = std::numeric_limits<float>::infinity();
    int k = 0;
    v[0] = 0;
    z[0] = -inf;
    z[1] = inf;
    for (int q = 1; q < n; ++q) {
        // An infinite sample has no parabola, and using it in the crossing formula would give NaN.
        if (f[q] == inf) continue;
        // Only slot 0 can hold an infinite sample, as it starts at index 0 unchecked; the first
        // finite sample replaces it.
        if (f[v[k]] == inf) {
            v[k] = q;
            continue;
        }
        // Where the new parabola crosses the last one. For f = {0, inf, 0}, q = 2 meets v[0] = 0
        // at 4 / 4 = 1, and d becomes {0, 1, 0}.
        float s = ((f[q] + float(q) * float(q)) - (f[v[k]] + float(v[k]) * float(v[k]))) / (2.f * float(q - v[k]));
        // A crossing at or before the start of the last parabola's range means that one is nowhere
        // lowest, so it is dropped and the one before it tried.
        while (k > 0 && s <= z[k]) {
            --k;
            s = ((f[q] + float(q) * float(q)) - (f[v[k]] + float(v[k]) * float(v[k]))) / (2.f * float(q - v[k]));
        }
        ++k;
        v[k] = q;
        z[k] = s;
        z[k + 1] = inf;
    }
    k = 0;
    for (int q = 0; q < n; ++q) {
        while (z[k + 1] < float(q)) ++k;
        const float dq = float(q - v[k]);
        d[q] = f[v[k]] == inf ? inf : dq * dq + f[v[k]];
    }
}

// Squared distance from every pixel to the nearest pixel where `seed` is true.
std::vector<float> SquaredDistances(const std::vector<bool>& seed, int w, int h) {
    constexpr float inf = std::numeric_limits<float>::infinity();
    std::vector<float> grid(seed.size());
    for (std::size_t i = 0; i < seed.size(); ++i) grid[i] = seed[i] ? 0.f : inf;
    const int n = std::max(w, h);
    std::vector<float> f, d;
    std::vector<int> v(n + 1);
    std::vector<float> z(n + 2);
    f.resize(h);
    d.resize(h);
    for (int x = 0; x < w; ++x) {
        for (int y = 0; y < h; ++y) f[y] = grid[static_cast<std::size_t>(y) * w + x];
        Transform1D(f, d, v, z);
        for (int y = 0; y < h; ++y) grid[static_cast<std::size_t>(y) * w + x] = d[y];
    }
    // The rows take the column results as input, adding the horizontal part to the vertical one. A
    // column without seeds is still infinite here and gets its distances now.
    f.resize(w);
    d.resize(w);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) f[x] = grid[static_cast<std::size_t>(y) * w + x];
        Transform1D(f, d, v, z);
        for (int x = 0; x < w; ++x) grid[static_cast<std::size_t>(y) * w + x] = d[x];
    }
    return grid;
}

}  // namespace

GlyphField::GlyphField(const std::vector<unsigned char>& coverage, int w, int h, float pixelSize, Vec2 origin)
    : m_w(w), m_h(h), m_pixelSize(pixelSize), m_origin(origin) {
    std::vector<bool> inside(coverage.size()), outside(coverage.size());
    for (std::size_t i = 0; i < coverage.size(); ++i) {
        inside[i] = coverage[i] >= 128;
        outside[i] = !inside[i];
    }
    const std::vector<float> toInside = SquaredDistances(inside, w, h);
    const std::vector<float> toOutside = SquaredDistances(outside, w, h);
    m_field.resize(coverage.size());
    const float big = static_cast<float>(w + h);
    for (std::size_t i = 0; i < coverage.size(); ++i) {
        // The edge lies half a pixel past the last pixel on either side.
        const float d = inside[i] ? -(std::sqrt(toOutside[i]) - 0.5f) : std::sqrt(toInside[i]) - 0.5f;
        // Without any ink the distances are infinite; w + h stands in, more than any distance
        // within the bitmap.
        m_field[i] = std::isfinite(d) ? d : big;
        if (inside[i]) {
            const int x = static_cast<int>(i % static_cast<std::size_t>(w)), y = static_cast<int>(i / static_cast<std::size_t>(w));
            // Both corners of the pixel are added, so the box covers whole pixels and not just
            // their top-left points.
            m_ink.Add(origin + Vec2{float(x), float(y)} * pixelSize);
            m_ink.Add(origin + Vec2{float(x + 1), float(y + 1)} * pixelSize);
        }
    }
}

float GlyphField::Distance(Vec2 p) const {
    // Bilinear sampling needs two pixels each way; a smaller field answers as if far outside.
    if (m_w < 2 || m_h < 2) return 1e6f;
    // Bitmap coordinates of pixel centres.
    const Vec2 q = (p - m_origin) * (1.f / m_pixelSize) - Vec2{0.5f, 0.5f};
    // The cell index stops at m_w - 2 so that x0 + 1 stays valid. On the last column of a 10-pixel
    // row cx = 9, giving x0 = 8 and fx = 1.
    const float cx = std::clamp(q.x, 0.f, float(m_w - 1)), cy = std::clamp(q.y, 0.f, float(m_h - 1));
    const int x0 = std::min(static_cast<int>(cx), m_w - 2), y0 = std::min(static_cast<int>(cy), m_h - 2);
    const float fx = cx - float(x0), fy = cy - float(y0);
    const float top = At(x0, y0) + (At(x0 + 1, y0) - At(x0, y0)) * fx;
    const float bottom = At(x0, y0 + 1) + (At(x0 + 1, y0 + 1) - At(x0, y0 + 1)) * fx;
    float d = top + (bottom - top) * fy;
    // Past the padded bitmap the field only grows: add the distance to its border.
    d += Length(Vec2{q.x - cx, q.y - cy});
    return d * m_pixelSize;
}

}  // namespace korvane_spritegen
