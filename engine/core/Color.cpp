/*
 * Converts colours to and from text and bytes. Text starting with '#' is read as hex digits and
 * other text is looked up in the name table, both ending in FromBytes. ToHtml writes what ToBytes
 * yields, so its output parses back to the same bytes.
 */
#include "engine/core/Color.h"

#include <cmath>
#include <cstdint>

namespace eng {
namespace {

struct NamedColor {
    std::string_view name;
    std::uint32_t rgb;  // 0xRRGGBB
};

// Names must be lower case, because the lookup folds only the caller's text.
constexpr NamedColor kNames[] = {
    {"red", 0xFF0000},    {"cyan", 0x00FFFF},      {"blue", 0x0000FF},    {"darkblue", 0x00008B},
    {"lightblue", 0xADD8E6}, {"purple", 0x800080}, {"yellow", 0xFFFF00},  {"lime", 0x00FF00},
    {"fuchsia", 0xFF00FF}, {"white", 0xFFFFFF},    {"silver", 0xC0C0C0},  {"grey", 0x808080},
    {"black", 0x000000},  {"orange", 0xFFA500},    {"brown", 0xA52A2A},   {"maroon", 0x800000},
    {"green", 0x008000},  {"olive", 0x808000},     {"navy", 0x000080},    {"teal", 0x008080},
    {"aqua", 0x00FFFF},   {"magenta", 0xFF00FF},
};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Folds ASCII capitals in a only; b must already be lower case.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char c = a[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != b[i]) return false;
    }
    return true;
}

// Clamping first keeps the cast in byte range. In the default rounding mode 0.5 gives 127.5, then
// 128.
std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::nearbyint(math::Clamp01(v) * 255.f)); }

}  // namespace

bool Color::TryParseHtml(std::string_view text, Color& out) {
    if (!text.empty() && text[0] == '#') {
        const std::string_view hex = text.substr(1);
        const std::size_t n = hex.size();
        // A lone '#' has length 0 and fails here too.
        if (n != 3 && n != 4 && n != 6 && n != 8) return false;
        int digits[8] = {};
        for (std::size_t i = 0; i < n; ++i) {
            digits[i] = HexDigit(hex[i]);
            if (digits[i] < 0) return false;
        }
        // Alpha stays 255 when the text has only three or six digits.
        int ch[4] = {255, 255, 255, 255};
        const bool shortForm = n <= 4;
        const std::size_t channels = shortForm ? n : n / 2;
        // Times 17 repeats a short digit: 8 becomes 136, which is 0x88. Long form joins pairs, so
        // "80" becomes 8 * 16 + 0 = 128.
        for (std::size_t c = 0; c < channels; ++c)
            ch[c] = shortForm ? digits[c] * 17 : digits[2 * c] * 16 + digits[2 * c + 1];
        out = FromBytes(static_cast<std::uint8_t>(ch[0]), static_cast<std::uint8_t>(ch[1]),
                        static_cast<std::uint8_t>(ch[2]), static_cast<std::uint8_t>(ch[3]));
        return true;
    }
    for (const NamedColor& named : kNames) {
        if (EqualsIgnoreCase(text, named.name)) {
            // The casts keep the low eight bits: 0xFFA500 shifted by 8 is 0xFFA5, leaving 0xA5 for
            // green.
            out = FromBytes(static_cast<std::uint8_t>(named.rgb >> 16), static_cast<std::uint8_t>(named.rgb >> 8),
                            static_cast<std::uint8_t>(named.rgb));
            return true;
        }
    }
    return false;
}

std::array<std::uint8_t, 4> Color::ToBytes() const { return {ToByte(r), ToByte(g), ToByte(b), ToByte(a)}; }

std::string Color::ToHtml() const {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string s = "#";
    for (std::uint8_t v : ToBytes()) {
        s += kHex[v >> 4];
        s += kHex[v & 0xF];
    }
    return s;
}

}  // namespace eng
