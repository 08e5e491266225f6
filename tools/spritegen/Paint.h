#pragma once
#include <vector>

#include "tools/spritegen/Color.h"
#include "tools/spritegen/Geometry.h"

namespace korvane_spritegen {

/// How a shape is coloured: one colour, or a linear or radial gradient through colour stops,
/// in the shape's own coordinates. A gradient without end points spans the shape's box (top to
/// bottom; centre to the farthest corner).
class Paint {
public:
    enum class Kind { Solid, Linear, Radial };
    struct Stop {
        float at;  ///< 0..1, increasing
        Color color;
    };

    Kind kind = Kind::Solid;
    Color color;              ///< Solid
    std::vector<Stop> stops;  ///< gradients; at least two
    bool hasEnds = false;     ///< from/to (linear) or center/radius (radial) given
    Vec2 from, to;            ///< linear
    Vec2 center;              ///< radial
    float radius = 0.f;       ///< radial

    static Paint Solid(Color c) {
        Paint p;
        p.color = c;
        return p;
    }
    /// Fills in default ends from the shape's local box.
    void Resolve(const Box& shapeBox);
    /// The colour at a local point.
    Color At(Vec2 p) const;
    /// True when nothing it paints can show.
    bool Invisible() const;
};

}  // namespace korvane_spritegen
