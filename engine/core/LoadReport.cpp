/*
 * Gathers the problems of a load and turns them into text. Warning and Error both go through Add,
 * which logs the message if enabled, counts it and stores it, so ToString lists messages in
 * arrival order.
 */
#include "engine/core/LoadReport.h"

#include <spdlog/spdlog.h>

namespace eng {

std::string LoadMessage::ToString() const {
    std::string out = file;
    if (!path.empty()) out += ": " + path;
    out += ": " + text;
    return out;
}

void LoadReport::Warning(std::string file, std::string path, std::string text) {
    Add(LoadMessage::Severity::Warning, std::move(file), std::move(path), std::move(text));
}

void LoadReport::Error(std::string file, std::string path, std::string text) {
    Add(LoadMessage::Severity::Error, std::move(file), std::move(path), std::move(text));
}

void LoadReport::Add(LoadMessage::Severity severity, std::string file, std::string path, std::string text) {
    LoadMessage message{severity, std::move(file), std::move(path), std::move(text)};
    if (m_logging) {
        if (severity == LoadMessage::Severity::Error)
            spdlog::error("{}", message.ToString());
        else
            spdlog::warn("{}", message.ToString());
    }
    // WarningCount subtracts this from the list size, so count and list must change together: 5
    // messages with 2 errors give 3 warnings.
    if (severity == LoadMessage::Severity::Error) ++m_errors;
    m_messages.push_back(std::move(message));
}

std::string LoadReport::ToString() const {
    std::string out;
    for (const LoadMessage& m : m_messages) {
        out += m.ToString();
        out += '\n';
    }
    return out;
}

}  // namespace eng
