#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "framework/base/Referenceable.h"
#include "framework/datatable/DataRow.h"

namespace fw {

class DataTableComponent;

/// A table of rows of one row class, keyed by id, kept in the order they were read.
///
/// Reading text: lines end with CR, LF or CR LF; empty lines and lines whose first character
/// is "#" are skipped; every other line becomes a new row through its `ParseDataRow`. A line
/// the row refuses stops the read (rows already added stay), as does a second row with an id
/// already present, with the error "Already exist '{id}' in data table '{table}'.".
class DataTableBase {
public:
    DataTableBase(std::string rowTypeName, std::type_index rowType, std::string name, DataTableComponent* owner);
    virtual ~DataTableBase();
    DataTableBase(const DataTableBase&) = delete;
    DataTableBase& operator=(const DataTableBase&) = delete;

    /// Full row class name ("Korvane.DRChariot").
    const std::string& RowTypeName() const { return m_rowTypeName; }
    std::type_index RowType() const { return m_rowType; }
    /// The table's own name; empty for the row class's main table.
    const std::string& Name() const { return m_name; }
    /// "Korvane.DRChariot" or, for a named table, "Korvane.DRChariot.Name".
    std::string FullName() const;

    int Count() const { return static_cast<int>(m_rows.size()); }
    bool HasDataRow(int id) const { return m_index.find(id) != m_index.end(); }
    /// The row with `id`; null when absent.
    const DataRow* GetDataRowBase(int id) const;
    const std::vector<std::shared_ptr<DataRow>>& Rows() const { return m_rows; }

    /// Starts reading `assetName` through the data table manager; it completes in a later
    /// framework update with a load-data-table success or failure event carrying `userData`.
    /// Higher `priority` completes first among requests waiting together.
    void ReadData(std::string assetName, int priority = 0, UserData userData = {});
    /// Reads rows from `text` now. False on the first bad line (with `error` saying which).
    /// `sourceName` names the text in messages (the asset name).
    [[nodiscard]] bool ParseData(std::string_view text, const UserData& userData, std::string& error,
                   std::string_view sourceName = {});
    /// Reads and adds one data line; false with `error` when the row refuses it or its id is taken.
    [[nodiscard]] bool AddDataRow(std::string_view line, const UserData& userData, std::string& error);
    bool RemoveDataRow(int id);
    void RemoveAllDataRows();

protected:
    virtual std::shared_ptr<DataRow> NewRow() const = 0;

private:
    friend class DataTableComponent;
    std::string m_rowTypeName;
    std::type_index m_rowType;
    std::string m_name;
    DataTableComponent* m_owner;
    std::vector<std::shared_ptr<DataRow>> m_rows;
    std::unordered_map<int, std::size_t> m_index;  // id -> position in m_rows
};

}  // namespace fw
