/*
 * Creates and owns data tables, and completes their queued text reads during framework updates. A
 * process-wide registry maps row class names to a type and a factory; CreateDataTable uses it to
 * build a table stored under its row type and table name. EnqueueRead queues a request that
 * OnFrameworkUpdate matches back to a table, parses into it and reports through an event.
 */
#include "framework/datatable/DataTableComponent.h"

#include "engine/core/ComponentRegistry.h"

#include "engine/core/World.h"
#include "framework/base/Registry.h"
#include "framework/base/TypeName.h"
#include "framework/event/EventComponent.h"
#include "framework/event/LoadDataTableFailureEventArgs.h"
#include "framework/event/LoadDataTableSuccessEventArgs.h"
#include "framework/log/Log.h"

namespace fw {

namespace {
struct RowType {
    std::type_index type;
    DataTableComponent::TableFactory factory;
};
// A function-local static is built on first use, so row types can be registered during static
// initialisation of other units. The transparent comparator lets find take a string_view without
// building a string.
std::map<std::string, RowType, std::less<>>& RowTypes() {
    static std::map<std::string, RowType, std::less<>> types;
    return types;
}
}  // namespace

// Carries which table a queued read fills, alongside the caller's user data.
class DataTableComponent::ReadRequest final : public Referenceable {
public:
    // The request names its table by type and name instead of pointing at it, so a table destroyed
    // while the read waits is noticed. A table made again under the same key before completion
    // receives the rows.
    ReadRequest(std::type_index t, std::string n, UserData u) : type(t), tableName(std::move(n)), userData(std::move(u)) {}
    std::type_index type;
    std::string tableName;
    UserData userData;
};

DataTableComponent::DataTableComponent() = default;
DataTableComponent::~DataTableComponent() = default;

void DataTableComponent::RegisterRowType(std::string fullName, std::type_index type, TableFactory factory) {
    RowTypes().insert_or_assign(std::move(fullName), RowType{type, std::move(factory)});
}

bool DataTableComponent::HasRowType(std::string_view fullName) { return RowTypes().find(fullName) != RowTypes().end(); }

void DataTableComponent::ClearRowTypes() { RowTypes().clear(); }

const std::string* DataTableComponent::RowTypeNameOf(std::type_index type) {
    // A linear search in name order, so a type registered under two names yields the
    // alphabetically first. The returned pointer aims at the map's key and lasts until that entry
    // is erased.
    for (const auto& [name, rowType] : RowTypes())
        if (rowType.type == type) return &name;
    Log::Error("Data row type '{0}' is not registered.", TypeName(type));
    return nullptr;
}

DataTableBase* DataTableComponent::CreateDataTable(std::string_view rowTypeFullName, std::string_view tableName) {
    auto it = RowTypes().find(rowTypeFullName);
    if (it == RowTypes().end()) {
        Log::Error("Data row type '{0}' is not registered.", rowTypeFullName);
        return nullptr;
    }
    // The key holds the type, not the registered name, so two names for one row class compete for
    // the same table slot.
    auto key = std::make_pair(it->second.type, std::string(tableName));
    if (m_tables.find(key) != m_tables.end()) {
        Log::Error("Already exist data table '{0}'.",
                   tableName.empty() ? std::string(rowTypeFullName) : std::string(rowTypeFullName) + "." + std::string(tableName));
        return nullptr;
    }
    auto table = it->second.factory(it->first, std::string(tableName), this);
    // Taken before the unique_ptr moves into the map; the table itself stays at this address.
    DataTableBase* raw = table.get();
    m_tables.emplace(std::move(key), std::move(table));
    return raw;
}

DataTableBase* DataTableComponent::GetDataTable(std::type_index rowType, std::string_view tableName) const {
    auto it = m_tables.find(std::make_pair(rowType, std::string(tableName)));
    return it == m_tables.end() ? nullptr : it->second.get();
}

DataTableBase* DataTableComponent::GetDataTable(std::string_view rowTypeFullName, std::string_view tableName) const {
    auto it = RowTypes().find(rowTypeFullName);
    return it == RowTypes().end() ? nullptr : GetDataTable(it->second.type, tableName);
}

bool DataTableComponent::DestroyDataTable(std::string_view rowTypeFullName, std::string_view tableName) {
    auto type = RowTypes().find(rowTypeFullName);
    if (type == RowTypes().end()) return false;
    // Reads still queued for the table are not withdrawn; they end as failures if no table has
    // this key when they complete.
    return m_tables.erase(std::make_pair(type->second.type, std::string(tableName))) > 0;
}

void DataTableComponent::EnqueueRead(DataTableBase& table, std::string assetName, int priority, UserData userData) {
    m_reads.Enqueue(std::move(assetName), priority,
                    std::make_shared<ReadRequest>(table.RowType(), table.Name(), std::move(userData)),
                    eng::Time::UnscaledTime());
}

void DataTableComponent::OnFrameworkUpdate(float /*elapseSeconds*/, float /*realElapseSeconds*/) {
    m_reads.Complete(TextSource(), eng::Time::UnscaledTime(), [this](TextLoadQueue::Result& r) {
        // The cast relies on EnqueueRead being the one place that fills m_reads, and it always
        // attaches a ReadRequest.
        auto request = std::static_pointer_cast<ReadRequest>(r.userData);
        DataTableBase* table = GetDataTable(request->type, request->tableName);
        // Falls back to a name derived from the type, since a failure event still has to name the
        // row class when the table is gone.
        std::string rowTypeName = table ? table->RowTypeName() : TypeName(request->type);
        std::string error = r.errorMessage;
        bool ok = r.success;
        if (!table) {
            ok = false;
            error = "the data table was destroyed before '" + r.assetName + "' was read";
        } else if (ok) {
            // Parsing decides the outcome too: a text that loaded but holds a bad line is reported
            // as a failure, with the parse error replacing the empty load message.
            ok = table->ParseData(r.text, request->userData, error, r.assetName);
        }
        EventComponent* events = Registry::Get<EventComponent>();
        if (ok) {
            if (events)
                events->Fire(this, LoadDataTableSuccessEventArgs::Create(r.assetName, std::move(rowTypeName),
                                                                          r.durationSeconds, request->userData));
            return;
        }
        const std::string message = "Load data table failure, asset name '" + r.assetName + "': " + error;
        Log::Warning("{0}", message);
        if (events)
            events->Fire(this, LoadDataTableFailureEventArgs::Create(r.assetName, std::move(rowTypeName), message,
                                                                      request->userData));
    });
}

void RegisterDataTableComponents(eng::ComponentRegistry& registry) {
    registry.Register<DataTableComponent>("DataTableComponent");
}

}  // namespace fw
