#pragma once
#include <optional>
#include <string_view>

namespace fw {

/// Severity of a framework log line, lowest first.
enum class LogLevel { Debug = 0, Info, Warning, Error, Fatal };

/// "Debug", "Info", "Warning", "Error", "Fatal".
std::string_view LogLevelName(LogLevel level);
/// Parses a level name, case-insensitive ("warning", "WARN" and "warn" all work); nothing for
/// an unknown name.
std::optional<LogLevel> ParseLogLevel(std::string_view name);

}  // namespace fw
