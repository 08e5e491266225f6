#pragma once
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace eng {

class LoadReport;

/// Parsing of JSON content files with readable errors.
struct JsonDocument {
    /// Parses `text`; on malformed JSON reports "file: line L, column C: malformed JSON: why"
    /// (line and column from the parser's byte offset) and returns false.
    [[nodiscard]] static bool Parse(std::string_view text, const std::string& file, LoadReport& report, nlohmann::json& out);
    /// 1-based line and column of a byte offset into text.
    static void LineColumn(std::string_view text, std::size_t offset, std::size_t& line, std::size_t& column);
};

}  // namespace eng
