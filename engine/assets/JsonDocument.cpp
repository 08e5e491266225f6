/*
 * Turns JSON text into a parsed value, or into one error in the load report. On a syntax error,
 * Parse passes the parser's byte count to LineColumn, which counts newlines to find the place to
 * name.
 */
#include "engine/assets/JsonDocument.h"

#include <fmt/format.h>

#include "engine/core/LoadReport.h"

namespace eng {

void JsonDocument::LineColumn(std::string_view text, std::size_t offset, std::size_t& line, std::size_t& column) {
    offset = std::min(offset, text.size());
    line = 1;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < offset; ++i)
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    column = offset - lineStart + 1;
}

bool JsonDocument::Parse(std::string_view text, const std::string& file, LoadReport& report, nlohmann::json& out) {
    try {
        out = nlohmann::json::parse(text.begin(), text.end());
        return true;
    } catch (const nlohmann::json::parse_error& e) {
        // `byte` counts the characters read, the offending one included.
        std::size_t line = 0, column = 0;
        // A count of 0 stays 0, since the unsigned subtraction would wrap.
        LineColumn(text, e.byte > 0 ? e.byte - 1 : 0, line, column);
        std::string why = e.what();
        if (auto colon = why.find(": "); colon != std::string::npos && why.find("parse error") < colon)
            why = why.substr(colon + 2);
        report.Error(file, fmt::format("line {}, column {}", line, column), "malformed JSON: " + why);
    } catch (const nlohmann::json::exception& e) {
        report.Error(file, {}, std::string("malformed JSON: ") + e.what());
    }
    return false;
}

}  // namespace eng
