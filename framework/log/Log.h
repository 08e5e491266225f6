#pragma once
// The framework log: five levels over the process-wide spdlog logger, so engine and framework
// lines share one set of sinks (console, log files, test capture). The console is stderr,
// never stdout, from before main on; log files rotate at a few megabytes.
//
// Messages use "{0}"-style positional placeholders formatted by fmt. A message given without
// arguments is written exactly as it is, braces and all, because texts that come from content
// or from other messages must never be taken for format strings. A message whose placeholders
// do not match its arguments is written unformatted with the formatting error appended, rather
// than throwing at the caller.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>

#include <fmt/format.h>

#include "framework/log/LogLevel.h"

namespace fw {

/// When a log file is full it becomes NAME.1.EXT (the older ones move up, the oldest beyond
/// `keptFiles` goes) and a new one starts.
struct LogFileRotation {
    std::size_t maxBytes = 4 * 1024 * 1024;
    std::size_t keptFiles = 2;
};

class Log {
public:
    /// `format` with "{0}"-style arguments; with no arguments the text itself, untouched.
    template <class... A>
    static std::string Format(std::string_view format, const A&... args) {
        if constexpr (sizeof...(A) == 0) {
            return std::string(format);
        } else {
            // Texts come from content too: a width like {0:>2000000000} would allocate gigabytes.
            if (!SpecsFit(format)) return std::string(format) + " [format error: width or precision too large]";
            try {
                return fmt::vformat(fmt::string_view(format.data(), format.size()), fmt::make_format_args(args...));
            } catch (const fmt::format_error& e) {
                return std::string(format) + " [format error: " + e.what() + "]";
            }
        }
    }

    /// False when a replacement field asks for a width or precision of 10000 or more.
    static bool SpecsFit(std::string_view format);

    /// Writes a finished line at `level`.
    static void Write(LogLevel level, std::string_view text);
    /// True when a line at `level` reaches at least one sink (skip building costly messages).
    static bool IsEnabled(LogLevel level);

    template <class... A>
    static void Debug(std::string_view format, const A&... args) {
        if (IsEnabled(LogLevel::Debug)) Write(LogLevel::Debug, Format(format, args...));
    }
    template <class... A>
    static void Info(std::string_view format, const A&... args) {
        if (IsEnabled(LogLevel::Info)) Write(LogLevel::Info, Format(format, args...));
    }
    template <class... A>
    static void Warning(std::string_view format, const A&... args) {
        if (IsEnabled(LogLevel::Warning)) Write(LogLevel::Warning, Format(format, args...));
    }
    template <class... A>
    static void Error(std::string_view format, const A&... args) {
        if (IsEnabled(LogLevel::Error)) Write(LogLevel::Error, Format(format, args...));
    }
    /// A failure the game cannot continue from; it is logged, the caller decides what follows.
    template <class... A>
    static void Fatal(std::string_view format, const A&... args) {
        Write(LogLevel::Fatal, Format(format, args...));
    }

    /// Lowest level the console (stderr) prints (Info unless set).
    static void SetConsoleLevel(LogLevel level);

    /// Also writes every line at `level` or above to `path` (appended; folders are created).
    /// False with `error` when the file cannot be opened; the other sinks keep working.
    static bool AddFileSink(const std::filesystem::path& path, std::string& error, LogLevel level = LogLevel::Debug,
                            const LogFileRotation& rotation = {});
    /// Closes the log file sinks added so far (flushing them).
    static void RemoveFileSinks();
    /// Writes buffered lines out.
    static void Flush();
};

}  // namespace fw
