#pragma once

namespace eng {

/// Where content sits inside a rectangle: row (upper, middle, lower) × column (left, centre,
/// right). Column = value % 3, row = value / 3.
enum class RectAlignment {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

/// 0, 0.5 or 1 along x (left to right).
inline float AnchorFractionX(RectAlignment a) { return static_cast<float>(static_cast<int>(a) % 3) * 0.5f; }
/// 0, 0.5 or 1 from the top down.
inline float AnchorFractionFromTop(RectAlignment a) { return static_cast<float>(static_cast<int>(a) / 3) * 0.5f; }

/// Member names for reflection: r.EnumField("childAlignment", &T::childAlignment, {KORVANE_RECT_ALIGNMENT_NAMES}).
#define KORVANE_RECT_ALIGNMENT_NAMES                                                                       \
    {"UpperLeft", ::eng::RectAlignment::UpperLeft}, {"UpperCenter", ::eng::RectAlignment::UpperCenter},       \
    {"UpperRight", ::eng::RectAlignment::UpperRight}, {"MiddleLeft", ::eng::RectAlignment::MiddleLeft},       \
    {"MiddleCenter", ::eng::RectAlignment::MiddleCenter}, {"MiddleRight", ::eng::RectAlignment::MiddleRight}, \
    {"LowerLeft", ::eng::RectAlignment::LowerLeft}, {"LowerCenter", ::eng::RectAlignment::LowerCenter},       \
    {"LowerRight", ::eng::RectAlignment::LowerRight}

}  // namespace eng
