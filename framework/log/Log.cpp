#include "framework/log/Log.h"

#include <algorithm>
#include <mutex>

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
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

}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
    spdlog::default_logger_raw()->log(ToSpd(level), spdlog::string_view_t(text.data(), text.size()));
}

bool Log::IsEnabled(LogLevel level) { return spdlog::default_logger_raw()->should_log(ToSpd(level)); }

void Log::SetConsoleLevel(LogLevel level) {
    std::lock_guard lock(SinkMutex());
    auto logger = spdlog::default_logger();
    bool found = false;
    for (auto& sink : logger->sinks()) {
        if (std::dynamic_pointer_cast<spdlog::sinks::stdout_color_sink_mt>(sink) ||
            std::dynamic_pointer_cast<spdlog::sinks::stdout_color_sink_st>(sink)) {
            sink->set_level(ToSpd(level));
            found = true;
        }
    }
    if (!found) {
        auto console = std::make_shared<spdlog::sinks::stdout_color_sink_mt>();
        console->set_level(ToSpd(level));
        logger->sinks().push_back(std::move(console));
    }
    RefreshLoggerLevel(*logger);
}

bool Log::AddFileSink(const std::filesystem::path& path, std::string& error, LogLevel level) {
    std::lock_guard lock(SinkMutex());
    try {
        std::error_code ec;
        if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
        auto sink = std::make_shared<spdlog::sinks::basic_file_sink_mt>(path.string(), false);
        sink->set_level(ToSpd(level));
        auto logger = spdlog::default_logger();
        logger->sinks().push_back(sink);
        FileSinks().push_back(std::move(sink));
        RefreshLoggerLevel(*logger);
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
