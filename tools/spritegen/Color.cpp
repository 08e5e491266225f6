/*
 * Turns a hex colour string into float components, rejecting wrong lengths and non-hex digits.
 */
#include "tools/spritegen/Color.h"

namespace korvane_spritegen {

namespace {
int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

bool Color::Parse(const std::string& text, Color& out) {
    if (text.size() != 7 && text.size() != 9) return false;
    if (text[0] != '#') return false;
    float parts[4] = {0.f, 0.f, 0.f, 1.f};
    // Steps over digit pairs after the '#'. "#FF8000" gives 1, 128/255 and 0, and alpha keeps its
    // default of 1. `out` is untouched on failure.
    for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
        const int hi = Hex(text[i + 1]), lo = Hex(text[i + 2]);
        if (hi < 0 || lo < 0) return false;
        parts[i / 2] = static_cast<float>(hi * 16 + lo) / 255.f;
    }
    out = {parts[0], parts[1], parts[2], parts[3]};
    return true;
}

}  // namespace korvane_spritegen
