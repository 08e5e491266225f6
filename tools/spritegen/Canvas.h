#pragma once
#include <string>
#include <vector>

#include "tools/spritegen/Color.h"

namespace korvane_spritegen {

/// A premultiplied RGBA float image, rows top-down, that shapes are composited onto.
class Canvas {
public:
    Canvas(int w, int h);

    int Width() const { return m_w; }
    int Height() const { return m_h; }
    /// Composites premultiplied `rgba` over the pixel.
    void Over(int x, int y, const float rgba[4]);
    /// Removes `amount` (0..1) of the pixel.
    void Erase(int x, int y, float amount);
    /// Straight-alpha RGBA8, rows top-down. Fully transparent pixels take the colour of their
    /// painted neighbours, so filtering at the edges does not darken them.
    std::vector<unsigned char> ToRgba8() const;
    /// The image as PNG bytes (deterministic for equal pixels).
    std::string EncodePng() const;

private:
    int m_w, m_h;
    std::vector<float> m_px;
};

}  // namespace korvane_spritegen
