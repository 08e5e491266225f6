#pragma once
#include <vector>

#include "tools/spritegen/Geometry.h"

namespace korvane_spritegen {

/// A font glyph as a signed distance field, so it takes outlines, shadows and anti-aliasing
/// like any other shape. Built from a supersampled FreeType bitmap by an exact Euclidean
/// distance transform; sampled bilinearly.
class GlyphField {
public:
    /// `coverage` is w×h bytes, rows top-down, 0..255; `pixelSize` is the size of one bitmap
    /// pixel in sprite units; the bitmap's top-left corner lands on `origin`.
    GlyphField(const std::vector<unsigned char>& coverage, int w, int h, float pixelSize, Vec2 origin);

    /// Signed distance in sprite units (negative inside).
    float Distance(Vec2 p) const;
    /// The box of the glyph's ink.
    const Box& InkBounds() const { return m_ink; }

private:
    float At(int x, int y) const { return m_field[static_cast<std::size_t>(y) * m_w + x]; }

    std::vector<float> m_field;  // bitmap pixels
    int m_w = 0, m_h = 0;
    float m_pixelSize = 1.f;
    Vec2 m_origin;
    Box m_ink;
};

}  // namespace korvane_spritegen
