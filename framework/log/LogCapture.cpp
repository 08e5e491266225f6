/*
 * Keeps log lines in memory by adding a sink to spdlog's default logger. The constructor attaches
 * the sink and lowers the logger's level where needed; the destructor detaches it and puts the
 * level back. Queries work on a copy of the recorded lines, taken under the sink's mutex.
 */
#include "framework/log/LogCapture.h"

#include <algorithm>
#include <mutex>

#include <spdlog/sinks/base_sink.h>
#include <spdlog/spdlog.h>

namespace fw {

namespace {
LogLevel FromSpd(spdlog::level::level_enum level) {
    switch (level) {
        case spdlog::level::trace:
        case spdlog::level::debug: return LogLevel::Debug;
        case spdlog::level::info: return LogLevel::Info;
        case spdlog::level::warn: return LogLevel::Warning;
        case spdlog::level::err: return LogLevel::Error;
        default: return LogLevel::Fatal;
    }
}
}  // namespace

// base_sink already holds mutex_ when it calls sink_it_, so that hook must not lock it again;
// Lines and Clear are called from outside and lock it themselves.
class LogCapture::Sink final : public spdlog::sinks::base_sink<std::mutex> {
public:
    explicit Sink(LogLevel minimum) : m_minimum(minimum) {}

    std::vector<Line> Lines() {
        std::lock_guard lock(mutex_);
        return m_lines;
    }
    void Clear() {
        std::lock_guard lock(mutex_);
        m_lines.clear();
    }

protected:
    void sink_it_(const spdlog::details::log_msg& msg) override {
        const LogLevel level = FromSpd(msg.level);
        // The sink's own level is trace, so this test alone applies the minimum: with Warning, an
        // info line the logger lets through is dropped here.
        if (level < m_minimum) return;
        m_lines.push_back({level, std::string(msg.payload.data(), msg.payload.size())});
    }
    void flush_() override {}

private:
    LogLevel m_minimum;
    std::vector<Line> m_lines;
};

LogCapture::LogCapture(LogLevel minimum) : m_sink(std::make_shared<Sink>(minimum)) {
    auto logger = spdlog::default_logger();
    m_sink->set_level(spdlog::level::trace);
    logger->sinks().push_back(m_sink);
    // The capture must see what it asks for even when the console is quieter.
    m_previousLevel = static_cast<int>(logger->level());
    const auto wanted = minimum == LogLevel::Debug ? spdlog::level::debug : spdlog::level::info;
    // The level is only ever lowered: a logger at warn drops to info for a minimum of Error, while
    // one already at debug stays there.
    if (wanted < logger->level()) logger->set_level(wanted);
}

LogCapture::~LogCapture() {
    auto logger = spdlog::default_logger();
    auto& sinks = logger->sinks();
    sinks.erase(std::remove(sinks.begin(), sinks.end(), std::static_pointer_cast<spdlog::sinks::sink>(m_sink)),
                sinks.end());
    logger->set_level(static_cast<spdlog::level::level_enum>(m_previousLevel));
}

std::vector<LogCapture::Line> LogCapture::Lines() const { return m_sink->Lines(); }

bool LogCapture::Contains(LogLevel level, std::string_view fragment) const {
    for (const Line& line : m_sink->Lines())
        if (line.level == level && line.text.find(fragment) != std::string::npos) return true;
    return false;
}

std::size_t LogCapture::Count(LogLevel level) const {
    std::size_t n = 0;
    for (const Line& line : m_sink->Lines()) n += line.level == level ? 1 : 0;
    return n;
}

void LogCapture::Clear() { m_sink->Clear(); }

}  // namespace fw
