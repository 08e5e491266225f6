/*
 * Requests the preload's tables for a fixture and tells when chosen ones have rows. Load's result
 * only says that requests could be made, so callers poll Loaded afterwards; both find a table by
 * the row class name that RowType builds.
 */
#include "game/flow/FixtureTables.h"

#include <string>

#include "engine/core/GameObject.h"
#include "framework/base/Registry.h"
#include "framework/datatable/DataTableBase.h"
#include "framework/datatable/DataTableComponent.h"
#include "framework/log/Log.h"
#include "game/data/AssetUtility.h"
#include "game/data/DataTableExtension.h"
#include "game/flow/ProcedurePreload.h"

namespace Korvane {

namespace {

std::string RowType(std::string_view name) {
    return std::string(DataTableExtension::DataRowClassPrefixName) + std::string(name);
}

}  // namespace

bool FixtureTables::Load(const eng::GameObject& fixture, std::string_view what) {
    auto* tables = fw::Registry::Get<fw::DataTableComponent>();
    if (!tables) {
        fw::Log::Error("The {0} '{1}' needs a framework object with a DataTableComponent.", what, fixture.GetName());
        return false;
    }
    // Tables already present are skipped, so nothing is requested twice when they were loaded
    // earlier.
    for (std::string_view name : ProcedurePreload::DataTableNames)
        if (!tables->HasDataTable(RowType(name)))
            (void)DataTableExtension::LoadDataTable(*tables, name, AssetUtility::GetDataTableAsset(name, false), nullptr);
    return true;
}

bool FixtureTables::Loaded(std::span<const std::string_view> names) {
    const auto* tables = fw::Registry::Get<fw::DataTableComponent>();
    if (!tables) return false;
    for (std::string_view name : names) {
        const fw::DataTableBase* table = tables->GetDataTable(RowType(name));
        // A table that exists but has no rows yet still counts as not loaded.
        if (!table || table->Count() == 0) return false;
    }
    return true;
}

}  // namespace Korvane
