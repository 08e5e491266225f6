#pragma once
#include <vector>

#include "tools/spritegen/Canvas.h"
#include "tools/spritegen/Shape.h"

namespace korvane_spritegen {

/// Paints shapes onto a canvas in list order: each shape's shadows, then its fill with the
/// outline inside its edge, anti-aliased over one pixel. Coordinates are canvas pixels.
class Painter {
public:
    explicit Painter(Canvas& canvas) : m_canvas(canvas) {}

    void Paint(const std::vector<Shape>& shapes);

private:
    void PaintShape(const Shape& shape, const Transform2& parent, float opacity);

    Canvas& m_canvas;
};

}  // namespace korvane_spritegen
