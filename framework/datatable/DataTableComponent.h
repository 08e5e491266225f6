#pragma once
// The data table manager: typed tables of rows, created by row class name and read from text
// assets in a later framework update.
//
// Row classes register once at start-up under their full name:
//   fw::DataTableComponent::RegisterRowType<Korvane::DRChariot>("Korvane.DRChariot");
// then a table is made by name and read:
//   auto* table = dataTables->CreateDataTable("Korvane.DRChariot");
//   table->ReadData("Assets/GameMain/Sources/DataTables/Chariot.txt", 100, userData);
// The read completes in a later framework update (load-completion phase) with a
// LoadDataTableSuccessEventArgs or LoadDataTableFailureEventArgs, queued on the event pool and
// carrying `userData`; then `GetDataTable<DRChariot>()->GetDataRow(id)`.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "framework/base/FrameworkComponent.h"
#include "framework/base/TextLoadQueue.h"
#include "framework/datatable/DataTable.h"

namespace eng {
class ComponentRegistry;
}

namespace fw {

class DataTableComponent final : public FrameworkComponent {
public:
    using TableFactory =
        std::function<std::unique_ptr<DataTableBase>(std::string rowTypeName, std::string tableName, DataTableComponent*)>;

    DataTableComponent();
    ~DataTableComponent() override;

    /// Makes row class T known as `fullName` (process-wide; registering again replaces).
    template <class T>
    static void RegisterRowType(std::string fullName) {
        static_assert(std::is_base_of_v<DataRow, T>, "a row type must derive from fw::DataRow");
        RegisterRowType(std::move(fullName), std::type_index(typeid(T)),
                        [](std::string rowTypeName, std::string tableName, DataTableComponent* owner) {
                            return std::unique_ptr<DataTableBase>(
                                std::make_unique<DataTable<T>>(std::move(rowTypeName), std::move(tableName), owner));
                        });
    }
    static void RegisterRowType(std::string fullName, std::type_index type, TableFactory factory);
    static bool HasRowType(std::string_view fullName);
    /// Forgets every row type (tests).
    static void ClearRowTypes();

    /// A new table of the row class named `rowTypeFullName` (and `tableName`, empty for the main
    /// table); null with an error for an unknown class or an existing table.
    DataTableBase* CreateDataTable(std::string_view rowTypeFullName, std::string_view tableName = {});
    template <class T>
    DataTable<T>* CreateDataTable(std::string_view tableName = {}) {
        const std::string* name = RowTypeNameOf(typeid(T));
        if (!name) return nullptr;
        return static_cast<DataTable<T>*>(CreateDataTable(*name, tableName));
    }

    template <class T>
    DataTable<T>* GetDataTable(std::string_view tableName = {}) const {
        return static_cast<DataTable<T>*>(GetDataTable(std::type_index(typeid(T)), tableName));
    }
    DataTableBase* GetDataTable(std::type_index rowType, std::string_view tableName = {}) const;
    DataTableBase* GetDataTable(std::string_view rowTypeFullName, std::string_view tableName = {}) const;
    bool HasDataTable(std::string_view rowTypeFullName, std::string_view tableName = {}) const {
        return GetDataTable(rowTypeFullName, tableName) != nullptr;
    }
    template <class T>
    bool HasDataTable(std::string_view tableName = {}) const {
        return GetDataTable<T>(tableName) != nullptr;
    }
    bool DestroyDataTable(std::string_view rowTypeFullName, std::string_view tableName = {});
    int Count() const { return static_cast<int>(m_tables.size()); }

    int UpdateOrder() const override { return FrameworkUpdateOrder::Loads; }
    void OnFrameworkUpdate(float elapseSeconds, float realElapseSeconds) override;

private:
    friend class DataTableBase;
    class ReadRequest;
    void EnqueueRead(DataTableBase& table, std::string assetName, int priority, UserData userData);
    static const std::string* RowTypeNameOf(std::type_index type);

    // Keyed by (row type, table name); tables are never moved once made.
    std::map<std::pair<std::type_index, std::string>, std::unique_ptr<DataTableBase>, std::less<>> m_tables;
    TextLoadQueue m_reads;
};

/// Registers this library's components for scenes ("DataTableComponent").
void RegisterDataTableComponents(eng::ComponentRegistry& registry);

}  // namespace fw
