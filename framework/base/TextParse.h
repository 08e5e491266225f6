#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

namespace fw {

/// Locale-independent parsing of content text ("." is the decimal point whatever the locale).
/// Each parser takes the whole field: leading or trailing characters that are not part of the
/// number make it fail.
struct TextParse {
    /// Decimal signed 32-bit integer ("-12"; a leading "+" is accepted).
    [[nodiscard]] static bool Int(std::string_view text, int32_t& out);
    [[nodiscard]] static bool Long(std::string_view text, int64_t& out);
    /// Decimal float ("1.5", "-2e3", "inf"); single precision.
    [[nodiscard]] static bool Float(std::string_view text, float& out);
    /// "True" or "False", case-insensitive.
    [[nodiscard]] static bool Bool(std::string_view text, bool& out);
    /// Splits at `separator`; every field has the characters of `trim` removed from both ends.
    static void Split(std::string_view line, char separator, std::string_view trim, std::vector<std::string_view>& out);
};

}  // namespace fw
