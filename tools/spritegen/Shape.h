#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "tools/spritegen/Geometry.h"
#include "tools/spritegen/GlyphField.h"
#include "tools/spritegen/Paint.h"

namespace korvane_spritegen {

/// One entry of a sprite's shape list: its geometry as a signed distance (negative inside,
/// sprite units), and how it is painted. `Union` merges its children into one outline;
/// `Group` paints each child in turn. Coordinates are the shape's own, placed by `transform`.
class Shape {
public:
    enum class Kind { Rect, Circle, Ellipse, Ring, Polygon, Line, Wave, Glyph, Union, Group };
    enum class Mode { Over, Cut };  ///< Cut erases what is below instead of painting

    struct Outline {
        float width = 0.f;  ///< inside the edge
        Paint paint;
    };
    struct Shadow {
        Vec2 offset;
        float blur = 0.f;    ///< soft edge half-width
        float spread = 0.f;  ///< grows the shape first
        Color color{0.f, 0.f, 0.f, 0.5f};
    };
    struct Harmonic {
        float amplitude, wavelength, phase;  ///< phase in degrees
    };

    Kind kind = Kind::Rect;
    Transform2 transform;
    Mode mode = Mode::Over;
    float opacity = 1.f;
    std::optional<Paint> fill;
    std::optional<Outline> outline;
    std::vector<Shadow> shadows;

    // Geometry, by kind.
    Vec2 position, size;         ///< Rect: top-left and size
    Vec2 center;                 ///< Circle, Ellipse, Ring
    float radius = 0.f;          ///< Rect corner, Circle, Ring centre line, Polygon rounding
    Vec2 radii;                  ///< Ellipse
    float width = 0.f;           ///< Ring, Line
    std::optional<std::pair<float, float>> arc;  ///< Ring: degrees clockwise from 12 o'clock
    std::vector<Vec2> points;    ///< Polygon (closed), Line (open polyline)
    float baseline = 0.f;        ///< Wave: filled below the curve
    std::vector<Harmonic> harmonics;
    std::shared_ptr<const GlyphField> glyph;
    std::vector<Shape> children;  ///< Union, Group

    /// Signed distance at a point of the shape's own space.
    float Distance(Vec2 p) const;
    /// The box of the shape in its own space (before outline, shadow and transform).
    Box LocalBounds() const;
    /// Resolves gradient ends against the shape's box (children included); `canvas` bounds
    /// the shapes that run off the sprite.
    void ResolvePaints(const Box& canvas);
};

}  // namespace korvane_spritegen
