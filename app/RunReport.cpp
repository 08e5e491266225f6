#include "app/RunReport.h"

#include <cmath>
#include <fstream>

#include <fmt/format.h>

#include "framework/datatable/DataTableComponent.h"
#include "framework/log/LogCapture.h"
#include "framework/setting/SettingComponent.h"
#include "game/data/DataTableExtension.h"
#include "game/services/SDKWrapper.h"
#include "game/core/GameEntry.h"
#include "game/flow/ProcedureBase.h"
#include "game/flow/ProcedurePreload.h"

namespace korvane_app {

namespace {

double Round3(double v) { return std::round(v * 1000.0) / 1000.0; }

// The store keeps each value with the type it was written as; a read of another type gives
// the default, so a type is the one whose reads ignore the default.
nlohmann::ordered_json SettingJson(const fw::SettingStore& store, const std::string& key) {
    if (store.GetBool(key, false) == store.GetBool(key, true)) return store.GetBool(key);
    if (store.GetInt(key, 0) == store.GetInt(key, 1)) return store.GetInt(key);
    if (store.GetFloat(key, 0.f) == store.GetFloat(key, 1.f)) {
        // The float's shortest text, so 0.3f reads 0.3 rather than its double expansion.
        return std::stod(fmt::format("{}", store.GetFloat(key)));
    }
    return store.GetString(key);
}

}  // namespace

void RunReport::Collect(const fw::LogCapture& log) {
    procedures = Korvane::ProcedureBase::History();
    tables.clear();
    if (const fw::DataTableComponent* dataTables = Korvane::GameEntry::DataTable())
        for (std::string_view name : Korvane::ProcedurePreload::DataTableNames) {
            const std::string rowType = std::string(Korvane::DataTableExtension::DataRowClassPrefixName) + std::string(name);
            if (const fw::DataTableBase* table = dataTables->GetDataTable(rowType))
                tables.emplace_back(std::string(name), table->Count());
        }
    settings = nlohmann::ordered_json::object();
    if (const fw::SettingComponent* setting = Korvane::GameEntry::Setting())
        for (const std::string& key : setting->Store().GetAllSettingNames()) settings[key] = SettingJson(setting->Store(), key);
    analytics.clear();
    if (const Korvane::SDKWrapper* sdk = Korvane::SDKWrapper::Instance()) analytics = sdk->SentEvents();
    errors.clear();
    warnings = 0;
    for (const auto& line : log.Lines()) {
        if (line.level == fw::LogLevel::Warning) ++warnings;
        else if (line.level >= fw::LogLevel::Error) errors.push_back(line.text);
    }
}

nlohmann::ordered_json RunReport::ToJson() const {
    nlohmann::ordered_json j;
    j["version"] = version;
    j["seed"] = seed;
    j["frames"] = frames;
    j["sim_seconds"] = Round3(simSeconds);
    j["wall_seconds"] = Round3(wallSeconds);
    j["procedures"] = procedures;
    nlohmann::ordered_json t = nlohmann::ordered_json::object();
    for (const auto& [name, rows] : tables) t[name] = rows;
    j["tables"] = std::move(t);
    j["stages"] = nlohmann::ordered_json::array();
    j["settings"] = settings;
    j["analytics"] = analytics;
    j["errors"] = errors;
    j["warnings"] = warnings;
    return j;
}

bool RunReport::Write(const std::filesystem::path& file, std::string& error) const {
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (out) out << ToJson().dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
    if (!out) {
        error = "cannot write the report '" + file.string() + "'";
        return false;
    }
    return true;
}

}  // namespace korvane_app
