#include "packages/sdk/JsonlAnalytics.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <system_error>

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

namespace pkg {

namespace {

std::int64_t SystemMilliseconds() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

JsonlAnalytics::JsonlAnalytics(std::filesystem::path file, Clock clock)
    : m_path(std::move(file)), m_clock(clock ? std::move(clock) : Clock(&SystemMilliseconds)) {
    std::error_code ec;
    if (m_path.has_parent_path()) std::filesystem::create_directories(m_path.parent_path(), ec);
    m_file = std::fopen(m_path.c_str(), "ab");
    if (!m_file) WarnOnce(std::strerror(errno));
}

JsonlAnalytics::~JsonlAnalytics() {
    if (m_file) std::fclose(m_file);
}

void JsonlAnalytics::Init(std::string devKey, std::string appId, IConversionReceiver*) {
    spdlog::debug("Analytics: init (key {} chars, app \"{}\") writing to {}", devKey.size(), appId, m_path.string());
}

std::string JsonlAnalytics::FormatLine(const std::string& name, const std::map<std::string, std::string>& values,
                                       std::int64_t timeMs) {
    nlohmann::ordered_json line;
    line["event"] = name;
    line["values"] = nlohmann::ordered_json::object();
    for (const auto& [key, value] : values) line["values"][key] = value;
    line["time"] = timeMs;
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void JsonlAnalytics::TrackEvent(std::string name, std::map<std::string, std::string> values) {
    std::string text = FormatLine(name, values, m_clock());
    if (m_debug) spdlog::debug("Analytics: {}", text);
    if (!m_file) return;
    text.push_back('\n');
    if (std::fwrite(text.data(), 1, text.size(), m_file) != text.size() || std::fflush(m_file) != 0)
        WarnOnce(std::strerror(errno));
}

void JsonlAnalytics::WarnOnce(const std::string& reason) {
    if (m_warned) return;
    m_warned = true;
    spdlog::warn("Analytics: cannot write \"{}\": {}; events are dropped", m_path.string(), reason);
}

}  // namespace pkg
