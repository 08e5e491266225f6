/*
 * Parses numbers and bools strictly and splits lines into fields, without allocating strings. The
 * parsers write `out` only on success, so a caller can preload it with a default.
 */
#include "framework/base/TextParse.h"

#include <cctype>
#include <charconv>

namespace fw {

namespace {
template <class T>
bool Integer(std::string_view text, T& out) {
    // from_chars does not accept a leading "+", so it is dropped here; a lone "+" is then empty
    // and fails.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    T value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Requiring `end` to reach the end of the text rejects "12x", where parsing stops after 2
    // characters. A value too large for T sets `ec` and fails as well.
    if (ec != std::errc() || end != text.data() + text.size()) return false;
    out = value;
    return true;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}
}  // namespace

bool TextParse::Int(std::string_view text, int32_t& out) { return Integer(text, out); }
bool TextParse::Long(std::string_view text, int64_t& out) { return Integer(text, out); }

bool TextParse::Float(std::string_view text, float& out) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    float value = 0.f;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return false;
    out = value;
    return true;
}

bool TextParse::Bool(std::string_view text, bool& out) {
    if (EqualsNoCase(text, "true")) {
        out = true;
        return true;
    }
    if (EqualsNoCase(text, "false")) {
        out = false;
        return true;
    }
    return false;
}

// Yields one field more than there are separators: "a,,b" gives "a", "" and "b", and an empty line
// gives one empty field. The fields are views into `line` and must not outlive its text.
void TextParse::Split(std::string_view line, char separator, std::string_view trim, std::vector<std::string_view>& out) {
    out.clear();
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = line.find(separator, start);
        std::string_view field = line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (!trim.empty()) {
            const std::size_t first = field.find_first_not_of(trim);
            if (first == std::string_view::npos) {
                field = {};
            } else {
                // With quotes trimmed, "\"ab\"" has first 1 and last 2, so the length is 2 - 1 + 1
                // = 2.
                field = field.substr(first, field.find_last_not_of(trim) - first + 1);
            }
        }
        out.push_back(field);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
}

}  // namespace fw
