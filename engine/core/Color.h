#pragma once

#include <array>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

#include "engine/core/Mathf.h"

namespace eng {

/// Linear RGBA colour, components nominally in [0, 1] (not clamped by arithmetic).
struct Color {
    float r = 0, g = 0, b = 0, a = 1;

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Green() { return {0, 1, 0, 1}; }
    static constexpr Color Blue() { return {0, 0, 1, 1}; }
    static constexpr Color Yellow() { return {1, 1, 0, 1}; }
    static constexpr Color Cyan() { return {0, 1, 1, 1}; }
    static constexpr Color Magenta() { return {1, 0, 1, 1}; }
    static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1}; }
    static constexpr Color Grey() { return Gray(); }
    /// Fully transparent black.
    static constexpr Color Clear() { return {0, 0, 0, 0}; }

    /// Component-wise blend with t clamped to [0, 1].
    static constexpr Color Lerp(Color x, Color y, float t) {
        t = math::Clamp01(t);
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }

    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    /// Component-wise product (tinting).
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color operator/(float s) const { return {r / s, g / s, b / s, a / s}; }
    /// Exact comparison.
    constexpr bool operator==(const Color&) const = default;

    /// Parses "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" (hex digits in either case; a missing alpha
    /// is 1) or a colour name (red, cyan, blue, darkblue, lightblue, purple, yellow, lime, fuchsia,
    /// white, silver, grey, black, orange, brown, maroon, green, olive, navy, teal, aqua, magenta;
    /// case-insensitive). Returns false and leaves out untouched for anything else.
    [[nodiscard]] static bool TryParseHtml(std::string_view text, Color& out);
    /// "#RRGGBBAA", upper-case hex, each channel clamped to [0, 1] and rounded to 0..255.
    std::string ToHtml() const;
    /// Channels clamped to [0, 1] and rounded (half-to-even) to bytes, in r, g, b, a order.
    std::array<std::uint8_t, 4> ToBytes() const;
    static constexpr Color FromBytes(std::uint8_t r8, std::uint8_t g8, std::uint8_t b8, std::uint8_t a8 = 255) {
        return {r8 / 255.f, g8 / 255.f, b8 / 255.f, a8 / 255.f};
    }
};

constexpr Color operator*(float s, Color c) { return c * s; }
inline std::ostream& operator<<(std::ostream& os, Color c) {
    return os << "RGBA(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ')';
}

}  // namespace eng
