/*
 * Turns log levels into display names and parses names back through a table of lower-case
 * spellings, in which "warn" and "critical" are aliases.
 */
#include "framework/log/LogLevel.h"

#include <array>
#include <cctype>
#include <utility>

namespace fw {

std::string_view LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "Debug";
        case LogLevel::Info: return "Info";
        case LogLevel::Warning: return "Warning";
        case LogLevel::Error: return "Error";
        case LogLevel::Fatal: return "Fatal";
    }
    // Reached only by a value outside the enum, such as a cast integer.
    return "Unknown";
}

std::optional<LogLevel> ParseLogLevel(std::string_view name) {
    static constexpr std::array<std::pair<std::string_view, LogLevel>, 7> kNames{{
        {"debug", LogLevel::Debug},
        {"info", LogLevel::Info},
        {"warning", LogLevel::Warning},
        {"warn", LogLevel::Warning},
        {"error", LogLevel::Error},
        {"fatal", LogLevel::Fatal},
        {"critical", LogLevel::Fatal},
    }};
    for (const auto& [text, level] : kNames) {
        // Equal lengths keep name[i] in range below and stop "warn" from matching as a prefix of
        // "warning".
        if (text.size() != name.size()) continue;
        bool same = true;
        // Only the input is lowered, so table entries must be lower case. The unsigned char cast
        // is needed because std::tolower is undefined for negative values other than EOF.
        for (std::size_t i = 0; i < text.size() && same; ++i)
            same = text[i] == static_cast<char>(std::tolower(static_cast<unsigned char>(name[i])));
        if (same) return level;
    }
    return std::nullopt;
}

}  // namespace fw
