#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/log/LogLevel.h"

namespace fw {

/// Records every log line written while it lives (engine and framework alike), for tests that
/// check a warning or an error was reported. Lines below `minimum` are not recorded; the
/// console keeps its own filter.
class LogCapture {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };

    explicit LogCapture(LogLevel minimum = LogLevel::Debug);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<Line> Lines() const;
    /// True when a line at exactly `level` contains `fragment`.
    bool Contains(LogLevel level, std::string_view fragment) const;
    /// Lines recorded at exactly `level`.
    std::size_t Count(LogLevel level) const;
    void Clear();

    class Sink;

private:
    std::shared_ptr<Sink> m_sink;
    int m_previousLevel = 0;  // the logger's level before the capture lowered it
};

}  // namespace fw
