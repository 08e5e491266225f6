#include "framework/log/Log.h"

#include <chrono>

#include <algorithm>
#include <mutex>

#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

namespace fw {

namespace {

spdlog::level::level_enum ToSpd(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return spdlog::level::debug;
        case LogLevel::Info: return spdlog::level::info;
        case LogLevel::Warning: return spdlog::level::warn;
        case LogLevel::Error: return spdlog::level::err;
        case LogLevel::Fatal: return spdlog::level::critical;
    }
    return spdlog::level::info;
}

std::mutex& SinkMutex() {
    static std::mutex m;
    return m;
}

std::vector<spdlog::sink_ptr>& FileSinks() {
    static std::vector<spdlog::sink_ptr> sinks;
    return sinks;
}

// The logger passes what its most permissive sink wants; each sink filters for itself.
void RefreshLoggerLevel(spdlog::logger& logger) {
    auto lowest = spdlog::level::off;
    for (const auto& sink : logger.sinks()) lowest = std::min(lowest, sink->level());
    logger.set_level(lowest);
}

using ConsoleSink = spdlog::sinks::stderr_color_sink_mt;

bool WritesToStdout(const spdlog::sink_ptr& sink) {
    return std::dynamic_pointer_cast<spdlog::sinks::stdout_color_sink_mt>(sink) ||
           std::dynamic_pointer_cast<spdlog::sinks::stdout_color_sink_st>(sink) ||
           std::dynamic_pointer_cast<spdlog::sinks::stdout_sink_mt>(sink) ||
           std::dynamic_pointer_cast<spdlog::sinks::stdout_sink_st>(sink);
}

// The console is stderr: stdout belongs to the program's results (summary lines, benchmark
// JSON), which a log line in the middle would spoil. spdlog's default logger starts with a
// stdout console; it is swapped for a stderr one at the same level. Caller holds SinkMutex.
ConsoleSink& Console(spdlog::logger& logger) {
    auto& sinks = logger.sinks();
    for (auto& sink : sinks)
        if (auto console = std::dynamic_pointer_cast<ConsoleSink>(sink)) return *console;
    auto console = std::make_shared<ConsoleSink>();
    console->set_level(spdlog::level::info);
    for (const auto& sink : sinks)
        if (WritesToStdout(sink)) console->set_level(sink->level());
    std::erase_if(sinks, WritesToStdout);
    sinks.push_back(console);
    RefreshLoggerLevel(logger);
    return *console;
}

// Before main, so engine code logging through spdlog directly never reaches stdout either.
const bool kConsoleOnStderr = [] {
    std::lock_guard lock(SinkMutex());
    Console(*spdlog::default_logger());
    return true;
}();

}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
    spdlog::default_logger_raw()->log(ToSpd(level), spdlog::string_view_t(text.data(), text.size()));
}

bool Log::IsEnabled(LogLevel level) { return spdlog::default_logger_raw()->should_log(ToSpd(level)); }

void Log::SetConsoleLevel(LogLevel level) {
    std::lock_guard lock(SinkMutex());
    auto logger = spdlog::default_logger();
    Console(*logger).set_level(ToSpd(level));
    RefreshLoggerLevel(*logger);
}

bool Log::AddFileSink(const std::filesystem::path& path, std::string& error, LogLevel level,
                      const LogFileRotation& rotation) {
    std::lock_guard lock(SinkMutex());
    try {
        std::error_code ec;
        if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
        auto sink = std::make_shared<spdlog::sinks::rotating_file_sink_mt>(path.string(), std::max<std::size_t>(1, rotation.maxBytes),
                                                                           rotation.keptFiles);
        sink->set_level(ToSpd(level));
        auto logger = spdlog::default_logger();
        logger->sinks().push_back(sink);
        FileSinks().push_back(std::move(sink));
        RefreshLoggerLevel(*logger);
        // A file that someone follows, or that a crash cuts short, should hold the last second:
        // warnings at once, everything else within a second.
        logger->flush_on(spdlog::level::warn);
        spdlog::flush_every(std::chrono::seconds(1));
        return true;
    } catch (const spdlog::spdlog_ex& e) {
        error = "Cannot open the log file '" + path.string() + "': " + e.what();
        return false;
    }
}

void Log::RemoveFileSinks() {
    std::lock_guard lock(SinkMutex());
    auto logger = spdlog::default_logger();
    auto& sinks = logger->sinks();
    for (auto& file : FileSinks()) {
        file->flush();
        std::erase(sinks, file);
    }
    FileSinks().clear();
    RefreshLoggerLevel(*logger);
}

void Log::Flush() { spdlog::default_logger_raw()->flush(); }

bool Log::SpecsFit(std::string_view format) {
    bool inSpec = false;
    int digits = 0;
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (!inSpec) {
            if (c == '{' && i + 1 < format.size() && format[i + 1] == '{') {
                ++i;  // an escaped brace
            } else if (c == ':') {
                // A field's options start at a colon inside an open brace.
                const auto open = format.rfind('{', i);
                const auto close = format.rfind('}', i);
                inSpec = open != std::string_view::npos && (close == std::string_view::npos || close < open);
                digits = 0;
            }
            continue;
        }
        if (c == '}') {
            inSpec = false;
        } else if (c >= '0' && c <= '9') {
            if (++digits >= 5) return false;
        } else {
            digits = 0;
        }
    }
    return true;
}

}  // namespace fw
