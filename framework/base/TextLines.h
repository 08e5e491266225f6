#pragma once
#include <string_view>

namespace fw {

/// Walks a text line by line; lines end with CR, LF or CR LF (the ending is not part of the
/// line). Line numbers count from 1.
class TextLines {
public:
    explicit TextLines(std::string_view text) : m_text(text) {}

    /// The next line, false at the end of the text.
    bool Next(std::string_view& line) {
        if (m_pos >= m_text.size()) return false;
        // One pass per character: find_first_of calls memchr for each of them.
        std::size_t end = m_pos;
        while (end < m_text.size() && m_text[end] != '\n' && m_text[end] != '\r') ++end;
        if (end == m_text.size()) {
            line = m_text.substr(m_pos);
            m_pos = m_text.size();
        } else {
            line = m_text.substr(m_pos, end - m_pos);
            m_pos = end + (m_text[end] == '\r' && end + 1 < m_text.size() && m_text[end + 1] == '\n' ? 2 : 1);
        }
        ++m_number;
        return true;
    }
    /// Number of the line `Next` returned last.
    int LineNumber() const { return m_number; }

private:
    std::string_view m_text;
    std::size_t m_pos = 0;
    int m_number = 0;
};

}  // namespace fw
