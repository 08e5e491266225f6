#pragma once
#include <string>

namespace korvane_spritegen {

/// Straight (not premultiplied) sRGB colour, components 0..1.
struct Color {
    float r = 0.f, g = 0.f, b = 0.f, a = 1.f;

    /// "#RRGGBB" or "#RRGGBBAA"; false for anything else.
    static bool Parse(const std::string& text, Color& out);
    static Color Lerp(const Color& x, const Color& y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
};

}  // namespace korvane_spritegen
