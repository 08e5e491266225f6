#pragma once
#include <memory>
#include <string>
#include <vector>

#include "framework/datatable/DataTableBase.h"

namespace fw {

/// The rows of row class T (a DataRow with a default constructor).
template <class T>
class DataTable final : public DataTableBase {
public:
    DataTable(std::string rowTypeName, std::string name, DataTableComponent* owner)
        : DataTableBase(std::move(rowTypeName), typeid(T), std::move(name), owner) {}

    /// The row with `id`; null when absent.
    const T* GetDataRow(int id) const { return static_cast<const T*>(GetDataRowBase(id)); }
    /// Every row, in the order read.
    std::vector<const T*> GetAllDataRows() const {
        std::vector<const T*> rows;
        rows.reserve(Rows().size());
        for (const auto& row : Rows()) rows.push_back(static_cast<const T*>(row.get()));
        return rows;
    }
    /// The first row (in read order) `pred` accepts; null when none.
    template <class Pred>
    const T* GetDataRow(Pred pred) const {
        for (const auto& row : Rows())
            if (pred(static_cast<const T&>(*row))) return static_cast<const T*>(row.get());
        return nullptr;
    }
    /// Shared reference to a row, for callers that hold rows beyond the call.
    std::shared_ptr<const T> GetDataRowShared(int id) const {
        const DataRow* row = GetDataRowBase(id);
        if (!row) return nullptr;
        for (const auto& r : Rows())
            if (r.get() == row) return std::static_pointer_cast<const T>(r);
        return nullptr;
    }

protected:
    std::shared_ptr<DataRow> NewRow() const override { return std::make_shared<T>(); }
};

}  // namespace fw
