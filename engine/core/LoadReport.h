#pragma once
#include <string>
#include <vector>

namespace eng {

/// One problem found while reading content: which file, where in it (a JSON path such as
/// `objects[2].components[0].size`, or "line 3, column 7") and what is wrong.
struct LoadMessage {
    enum class Severity { Warning, Error };
    Severity severity = Severity::Error;
    std::string file;
    std::string path;
    std::string text;

    /// "file: path: text" (the path part left out when empty).
    std::string ToString() const;
};

/// Collects the problems of one load. Loaders never throw on bad content: they add a message
/// here, skip what cannot be used and carry on. Each message is also logged as it arrives.
class LoadReport {
public:
    void Warning(std::string file, std::string path, std::string text);
    void Error(std::string file, std::string path, std::string text);

    const std::vector<LoadMessage>& Messages() const { return m_messages; }
    bool HasErrors() const { return m_errors > 0; }
    std::size_t ErrorCount() const { return m_errors; }
    std::size_t WarningCount() const { return m_messages.size() - m_errors; }
    /// Every message on its own line.
    std::string ToString() const;

    /// Off: messages are only collected (tests that expect errors keep the log quiet).
    void SetLogging(bool enabled) { m_logging = enabled; }

private:
    void Add(LoadMessage::Severity severity, std::string file, std::string path, std::string text);

    std::vector<LoadMessage> m_messages;
    std::size_t m_errors = 0;
    bool m_logging = true;
};

}  // namespace eng
