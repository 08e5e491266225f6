#pragma once
#include <cstdint>

namespace Korvane {

/// A colour as four bytes, 0 to 255 each (tables write it "r,g,b,a").
struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 255;
    friend bool operator==(const Color32&, const Color32&) = default;
};

}  // namespace Korvane
