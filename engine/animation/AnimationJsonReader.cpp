/*
 * Parses animation documents and checks their members, sending each problem to a load report.
 * Parse is the static entry point and turns syntax errors into positions; the other methods work
 * through a ReadContext, whose path scopes give the JSON path in messages.
 */
#include "engine/animation/AnimationJsonReader.h"

#include <fmt/format.h>

#include "engine/core/LoadReport.h"

namespace eng {

std::optional<nlohmann::json> AnimationJsonReader::Parse(std::string_view text, const std::string& file,
                                                         LoadReport& report) {
    try {
        return nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::parse_error& e) {
        // The byte offset points just past the problem; turn it into a line and column.
        const std::size_t at = e.byte > 0 ? std::min<std::size_t>(e.byte - 1, text.size()) : 0;
        std::size_t line = 1, column = 1;
        for (std::size_t i = 0; i < at; ++i) {
            if (text[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        std::string why = e.what();
        // Keeps the text after the last ": " of the library's message, since the position before
        // it is already reported.
        if (const auto colon = why.rfind(": "); colon != std::string::npos) why = why.substr(colon + 2);
        report.Error(file, fmt::format("line {}, column {}", line, column), "invalid JSON: " + why);
        return std::nullopt;
    } catch (const nlohmann::json::exception& e) {
        // A number beyond a double ("1e999") is refused without a position.
        report.Error(file, {}, std::string("invalid JSON: ") + e.what());
        return std::nullopt;
    }
}

bool AnimationJsonReader::ExpectObject(const nlohmann::json& value) {
    if (value.is_object()) return true;
    m_ctx.Error("expected an object, got " + detail::DescribeJson(value));
    return false;
}

const nlohmann::json* AnimationJsonReader::Array(const nlohmann::json& object, std::string_view key, bool required) {
    auto it = object.find(key);
    if (it == object.end()) {
        if (required) m_ctx.Error("missing \"" + std::string(key) + "\"");
        return nullptr;
    }
    if (!it->is_array()) {
        // The key joins the path only here; a missing member is reported at the parent's path.
        ReadContext::PathScope scope(m_ctx, key);
        m_ctx.Error("expected an array, got " + detail::DescribeJson(*it));
        return nullptr;
    }
    return &*it;
}

}  // namespace eng
