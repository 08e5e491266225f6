/*
 * Takes a snapshot of the running game into plain members, then turns those members into JSON text
 * and puts it on disk. Collect has to run while the game's components and world still exist,
 * because a source that is gone leaves its part empty. ToJson and Write read only the members, so
 * they work after the game is torn down. Version, seed, frame count and timings are not set here
 * and must come from the caller.
 */
#include "app/RunReport.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <type_traits>
#include <variant>

#include <fmt/format.h>
#include <unistd.h>

#include "framework/datatable/DataTableComponent.h"
#include "framework/log/LogCapture.h"
#include "framework/setting/SettingComponent.h"
#include "game/data/DataTableExtension.h"
#include "game/services/SDKWrapper.h"
#include "game/core/GameEntry.h"
#include "game/core/StageLog.h"
#include "engine/core/World.h"
#include "game/flow/ProcedureBase.h"
#include "game/flow/ProcedurePreload.h"

namespace korvane_app {

namespace {

// Keeps three decimals, halves away from zero: 0.0166667 becomes 0.017.
double Round3(double v) { return std::round(v * 1000.0) / 1000.0; }

// Each value as the type it is stored with.
nlohmann::ordered_json SettingJson(const fw::SettingValue& value) {
    // decay_t strips the const reference from decltype(v); without it the comparison with float
    // would never match and floats would be widened directly.
    return std::visit(
        [](const auto& v) -> nlohmann::ordered_json {
            // The float's shortest text, so 0.3f reads 0.3 rather than its double expansion.
            if constexpr (std::is_same_v<std::decay_t<decltype(v)>, float>) return std::stod(fmt::format("{}", v));
            else return v;
        },
        value);
}

}  // namespace

// Replaces what an earlier call gathered instead of adding to it.
void RunReport::Collect(const fw::LogCapture& log) {
    procedures = Korvane::ProcedureBase::History();
    tables.clear();
    if (const fw::DataTableComponent* dataTables = Korvane::GameEntry::DataTable())
        for (std::string_view name : Korvane::ProcedurePreload::DataTableNames) {
            // Tables are looked up by prefix plus name but reported under the bare name. One that
            // is not found is left out, not listed with zero rows.
            const std::string rowType = std::string(Korvane::DataTableExtension::DataRowClassPrefixName) + std::string(name);
            if (const fw::DataTableBase* table = dataTables->GetDataTable(rowType))
                tables.emplace_back(std::string(name), table->Count());
        }
    // Reset to an empty array, so a run without a world reports [] and not null.
    stages = nlohmann::ordered_json::array();
    if (eng::World* world = eng::World::Current())
        for (const Korvane::StageResult& r : Korvane::StageLog::Of(*world).Results()) {
            stages.push_back({{"map", r.map},
                              {"chapter", r.chapter},
                              {"stage", r.stage},
                              {"mode", r.mode},
                              {"result", r.result},
                              {"sim_seconds", Round3(r.simSeconds)},
                              {"kills", r.kills},
                              {"hostages", r.hostages},
                              {"money_before", r.moneyBefore},
                              {"money_after", r.moneyAfter}});
            // The row is already pushed, so size() is its one-based stage number and the sample
            // sits one lower. With two samples and three results, the third row simply lacks these
            // four members.
            if (stages.size() <= stageSamples.size()) {
                const StageSampler::Sample& sample = stageSamples[stages.size() - 1];
                stages.back()["live_objects"] = sample.liveObjects;
                stages.back()["pooled_objects"] = sample.pooledObjects;
                stages.back()["asset_objects"] = sample.assetObjects;
                stages.back()["rss_mb"] = sample.rssMb;
            }
        }
    settings = nlohmann::ordered_json::object();
    if (const fw::SettingComponent* setting = Korvane::GameEntry::Setting())
        for (const auto& [key, value] : setting->Store().GetAllEntries()) settings[key] = SettingJson(value);
    analytics.clear();
    if (const Korvane::SDKWrapper* sdk = Korvane::SDKWrapper::Instance()) analytics = sdk->SentEvents();
    errors.clear();
    warnings = 0;
    // Errors keep their text, warnings are only counted, and lower levels are skipped.
    for (const auto& line : log.Lines()) {
        if (line.level == fw::LogLevel::Warning) ++warnings;
        else if (line.level >= fw::LogLevel::Error) errors.push_back(line.text);
    }
}

// ordered_json keeps insertion order, so the order of these assignments is the member order in the
// file.
nlohmann::ordered_json RunReport::ToJson() const {
    nlohmann::ordered_json j;
    j["version"] = version;
    j["seed"] = seed;
    j["frames"] = frames;
    j["sim_seconds"] = Round3(simSeconds);
    j["wall_seconds"] = Round3(wallSeconds);
    j["frame_ms_p50"] = Round3(frameMsP50);
    j["frame_ms_p99"] = Round3(frameMsP99);
    j["procedures"] = procedures;
    nlohmann::ordered_json t = nlohmann::ordered_json::object();
    for (const auto& [name, rows] : tables) t[name] = rows;
    j["tables"] = std::move(t);
    j["stages"] = stages;
    j["settings"] = settings;
    j["analytics"] = analytics;
    j["errors"] = errors;
    j["warnings"] = warnings;
    return j;
}

bool RunReport::Write(const std::filesystem::path& file, std::string& error) const {
    // Written whole to a file beside it and renamed over it: a reader (or a run killed
    // half-way) never sees a half-written report under the real name.
    std::error_code ec;
    // A failure here is not reported on its own: the fopen below then fails and supplies the
    // reason.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    // Staying in the target's directory keeps the rename within one file system, and the process
    // id keeps two running processes off the same temporary file.
    const std::filesystem::path temp = file.string() + ".tmp-" + std::to_string(getpid());
    // The replace handler turns invalid UTF-8, say in a log line, into a replacement character;
    // the default handler would throw.
    const std::string text = ToJson().dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
    std::FILE* out = std::fopen(temp.c_str(), "wb");
    std::string reason;
    if (!out) reason = std::strerror(errno);
    else {
        // The order matters: fflush hands the buffered bytes to the system, then fsync pushes them
        // to the disk, all before the rename exposes the file.
        const bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size() && std::fflush(out) == 0 &&
                             fsync(fileno(out)) == 0;
        if (!written) reason = std::strerror(errno);
        // Closes even after a failed write, but keeps the first reason.
        if (std::fclose(out) != 0 && reason.empty()) reason = std::strerror(errno);
        if (reason.empty() && std::rename(temp.c_str(), file.c_str()) != 0) reason = std::strerror(errno);
    }
    if (!reason.empty()) {
        // The error_code overload does not throw on failure, so the reason above still reaches the
        // caller.
        std::filesystem::remove(temp, ec);
        error = "cannot write the report '" + file.string() + "': " + reason;
        return false;
    }
    return true;
}

}  // namespace korvane_app
