/*
 * Walks a tab-separated line one field at a time and converts each field into the caller's
 * variable. Every reader goes through Next(), which advances the position and refuses to move once
 * an error is set, so a chain can run on without checks and only its first error is kept. A
 * non-empty error text is the failure flag. Finish() comes last: it logs that error and stores it
 * for the thread.
 */
#include "game/data/DataRowParser.h"

#include <cmath>

#include <fmt/format.h>

#include "framework/base/TextParse.h"
#include "framework/log/Log.h"
#include "game/data/DataTableExtension.h"

namespace Korvane {

namespace {
// Overwritten by each refused line but not cleared by an accepted one, so read it only after a
// failure.
thread_local DataRowParser::Failure t_lastFailure;
}  // namespace

const DataRowParser::Failure& DataRowParser::LastFailure() { return t_lastFailure; }

DataRowParser::DataRowParser(std::string_view line, std::string_view rowClass, Layout layout)
    : m_line(line), m_rowClass(rowClass), m_layout(layout) {}

std::string_view DataRowParser::TrimQuotes(std::string_view field) {
    constexpr char quote = DataTableExtension::DataTrimSeparators;
    if (field.empty() || (field.front() != quote && field.back() != quote)) return field;  // the usual case
    // Strips runs of quotes at both ends but keeps inner ones: ""a"b" becomes a"b, and a field of
    // quotes alone becomes empty.
    const std::size_t first = field.find_first_not_of(quote);
    if (first == std::string_view::npos) return {};
    return field.substr(first, field.find_last_not_of(quote) - first + 1);
}

bool DataRowParser::Next(std::string_view column, std::string_view& field) {
    if (Failed()) return false;
    // A separate flag is needed because a line ending in a tab still has one last, empty field at
    // m_pos == size. Here m_field is both the missing index and the number of fields taken.
    if (m_atEnd) {
        m_error = fmt::format("{}{}: field {} '{}' is missing (the line has {} fields).", m_rowClass,
                              m_hasId ? fmt::format(" row {}", m_id) : std::string(), m_field, column, m_field);
        m_failedField = m_field;
        m_failedColumn = column;
        return false;
    }
    const std::size_t tab = m_line.find(DataTableExtension::DataSplitSeparators, m_pos);
    if (tab == std::string_view::npos) {
        field = m_line.substr(m_pos);
        m_atEnd = true;
    } else {
        field = m_line.substr(m_pos, tab - m_pos);
        m_pos = tab + 1;
    }
    field = TrimQuotes(field);
    ++m_field;
    return true;
}

bool DataRowParser::Skip(std::string_view column) {
    std::string_view ignored;
    return Next(column, ignored);
}

void DataRowParser::Fail(std::string_view column, std::string_view what, std::string_view text) {
    // Next() has already moved on, so the failing field is m_field - 1: a bad MaxHP in field 8 is
    // reported while m_field is 9.
    m_error = fmt::format("{}{}: field {} '{}' is not {}: '{}'.", m_rowClass,
                          m_hasId ? fmt::format(" row {}", m_id) : std::string(), m_field - 1, column, what, text);
    m_failedField = m_field - 1;
    m_failedColumn = column;
}

DataRowParser& DataRowParser::Id(int32_t& out) {
    // Field 0 is dropped only if nothing has been read yet.
    if (m_field == 0 && !Skip("(marker)")) return *this;
    std::string_view field;
    if (!Next("Id", field)) return *this;
    if (!fw::TextParse::Int(field, out)) {
        Fail("Id", "an int", field);
        return *this;
    }
    // Set only after the id parses, so messages about earlier failures carry no row number.
    m_id = out;
    m_hasId = true;
    if (m_layout == Layout::WithRemark) (void)Skip("Remark");  // a missing remark is recorded as the row's failure
    return *this;
}

DataRowParser& DataRowParser::Int(std::string_view column, int32_t& out) {
    std::string_view field;
    if (Next(column, field) && !fw::TextParse::Int(field, out)) Fail(column, "an int", field);
    return *this;
}

DataRowParser& DataRowParser::Float(std::string_view column, float& out) {
    std::string_view field;
    if (!Next(column, field)) return *this;
    // from_chars also takes "inf" and "nan", which are no content values.
    float value = 0.f;
    if (!fw::TextParse::Float(field, value) || !std::isfinite(value)) {
        Fail(column, "a number", field);
        return *this;
    }
    out = value;
    return *this;
}

DataRowParser& DataRowParser::Bool(std::string_view column, bool& out) {
    std::string_view field;
    if (Next(column, field) && !fw::TextParse::Bool(field, out)) Fail(column, "True or False", field);
    return *this;
}

DataRowParser& DataRowParser::String(std::string_view column, std::string& out) {
    std::string_view field;
    if (Next(column, field)) out.assign(field);
    return *this;
}

bool DataRowParser::Finish() const {
    if (!Failed()) return true;
    // The column view is copied to a string because the record outlives this parser.
    t_lastFailure = Failure{m_failedField, std::string(m_failedColumn), m_error};
    fw::Log::Warning("{0}", m_error);
    return false;
}

}  // namespace Korvane
