/*
 * Holds a table's rows in read order in m_rows, with m_index mapping each id to its row's
 * position. ParseData feeds text line by line to AddDataRow, while ReadData queues an asset with
 * the owning component, which later calls ParseData. Adding and removing must update both
 * containers together.
 */
#include "framework/datatable/DataTableBase.h"

#include <fmt/format.h>

#include "framework/base/TextLines.h"
#include "framework/datatable/DataTableComponent.h"
#include "framework/log/Log.h"

namespace fw {

DataTableBase::DataTableBase(std::string rowTypeName, std::type_index rowType, std::string name,
                             DataTableComponent* owner)
    : m_rowTypeName(std::move(rowTypeName)), m_rowType(rowType), m_name(std::move(name)), m_owner(owner) {}

DataTableBase::~DataTableBase() = default;

std::string DataTableBase::FullName() const { return m_name.empty() ? m_rowTypeName : m_rowTypeName + "." + m_name; }

const DataRow* DataTableBase::GetDataRowBase(int id) const {
    auto it = m_index.find(id);
    return it == m_index.end() ? nullptr : m_rows[it->second].get();
}

void DataTableBase::ReadData(std::string assetName, int priority, UserData userData) {
    if (!m_owner) {
        Log::Error("Data table '{0}' has no manager to read '{1}' with.", FullName(), assetName);
        return;
    }
    m_owner->EnqueueRead(*this, std::move(assetName), priority, std::move(userData));
}

bool DataTableBase::ParseData(std::string_view text, const UserData& userData, std::string& error,
                              std::string_view sourceName) {
    TextLines lines(text);
    std::string_view line;
    while (lines.Next(line)) {
        if (line.empty() || line.front() == '#') continue;
        if (!AddDataRow(line, userData, error)) {
            error = fmt::format("{} ('{}' line {})", error, sourceName.empty() ? FullName() : std::string(sourceName),
                                lines.LineNumber());
            return false;
        }
    }
    return true;
}

bool DataTableBase::AddDataRow(std::string_view line, const UserData& userData, std::string& error) {
    std::shared_ptr<DataRow> row = NewRow();
    if (!row->ParseDataRow(line, userData)) {
        error = fmt::format("Can not parse data row string '{0}'.", line);
        return false;
    }
    // The id is known only after the row has parsed itself, so the duplicate test has to follow. A
    // rejected row is dropped here before either container changes.
    const int id = row->Id();
    if (HasDataRow(id)) {
        error = fmt::format("Already exist '{0}' in data table '{1}'.", id, FullName());
        return false;
    }
    // The size before the push is the new row's position: with three rows stored, the fourth gets
    // 3.
    m_index.emplace(id, m_rows.size());
    m_rows.push_back(std::move(row));
    return true;
}

bool DataTableBase::RemoveDataRow(int id) {
    auto it = m_index.find(id);
    if (it == m_index.end()) return false;
    const std::size_t position = it->second;
    m_rows.erase(m_rows.begin() + static_cast<std::ptrdiff_t>(position));
    m_index.erase(it);
    // Rows behind the gap moved down by one. With ids 10, 20, 30 at 0, 1, 2, removing 20 leaves 30
    // at position 1.
    for (auto& [rowId, index] : m_index)
        if (index > position) --index;
    return true;
}

void DataTableBase::RemoveAllDataRows() {
    m_rows.clear();
    m_index.clear();
}

}  // namespace fw
