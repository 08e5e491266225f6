#pragma once
// How this works: the game's table rows are tab-separated lines (field 0 ignored, field 1 the
// id, then a remark in most tables, then the data columns). A row class walks its line once
// with a DataRowParser, reading each column in order into its field; the first field that is
// missing or does not parse stops the reads, and Finish() logs one warning naming the row
// class, the field number, the column and the text, then tells the table the line was refused
// (the table adds the file and line to its own "Can not parse data row string" error).
//
//   DataRowParser p(line, "DRBullet", DataRowParser::Layout::WithRemark);
//   p.Id(m_Id).Int("LaunchType", m_LaunchType).Float("Speed", m_Speed);
//   return p.Finish();

#include <cstdint>
#include <string>
#include <string_view>

namespace Korvane {

class DataRowParser {
public:
    /// Where the data columns start: field 3 after a remark, or field 2 (`DRChapter`, `DRThreeToOne`).
    enum class Layout { WithRemark, NoRemark };

    /// `rowClass` names the row in messages ("DRChariot"); the line is not copied and must
    /// outlive the parser.
    DataRowParser(std::string_view line, std::string_view rowClass, Layout layout);

    /// Field 1 as the row id (decimal signed 32-bit); skips the remark field when the layout has one.
    DataRowParser& Id(int32_t& out);
    /// The next field as a decimal signed 32-bit integer.
    DataRowParser& Int(std::string_view column, int32_t& out);
    /// The next field as a finite single-precision decimal number ("." decimal point).
    DataRowParser& Float(std::string_view column, float& out);
    /// The next field as "True" or "False" in any case.
    DataRowParser& Bool(std::string_view column, bool& out);
    /// The next field's text after quote trimming (may be empty).
    DataRowParser& String(std::string_view column, std::string& out);

    /// True when every read succeeded; otherwise logs the reason as a warning and returns false.
    [[nodiscard]] bool Finish() const;
    bool Failed() const { return !m_error.empty(); }
    /// Why the line was refused ("DRChariot row 10001: field 8 'MaxHP' is not an int: 'x'."); empty when fine.
    const std::string& Error() const { return m_error; }

    /// One field with every leading and trailing double quote removed.
    static std::string_view TrimQuotes(std::string_view field);

    /// Where the last line refused on this thread failed, for tools that report it themselves.
    struct Failure {
        int field = -1;        ///< index of the failing field (-1 when no line has failed)
        std::string column;    ///< column name of that field
        std::string message;   ///< the same text as Error()
    };
    static const Failure& LastFailure();

private:
    /// The next field (quotes trimmed); false, with the "missing" error set, past the line's end.
    [[nodiscard]] bool Next(std::string_view column, std::string_view& field);
    /// Skips a field that is not read (field 0, the remark).
    [[nodiscard]] bool Skip(std::string_view column);
    void Fail(std::string_view column, std::string_view what, std::string_view text);

    std::string_view m_line;
    std::string_view m_rowClass;
    Layout m_layout;
    std::size_t m_pos = 0;      // start of the next field in m_line
    bool m_atEnd = false;       // the last field has been taken
    int m_field = 0;            // index of the next field
    int32_t m_id = 0;
    bool m_hasId = false;
    std::string m_error;
    int m_failedField = -1;
    std::string_view m_failedColumn;
};

}  // namespace Korvane
