#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/StageSampler.h"

namespace fw {
class LogCapture;
}

namespace korvane_app {

/// The JSON report `--report FILE` writes at exit:
///   {"version": "0.1.0", "seed": 1, "frames": 600, "sim_seconds": 10.0, "wall_seconds": 0.4,
///    "frame_ms_p50": 0.6, "frame_ms_p99": 1.2,
///    "procedures": ["ProcedureLaunch", ...], "tables": {"UIForm": 1, ...}, "stages": [],
///    "settings": {"Setting.Language": "English", ...}, "analytics": ["AC_playtime", ...],
///    "errors": ["..."], "warnings": 3}
/// Members in that order; tables in preload order; settings typed as stored, by key.
class RunReport {
public:
    std::string version;
    uint64_t seed = 0;
    int frames = 0;
    double simSeconds = 0;
    double wallSeconds = 0;
    /// Wall time per frame (ms): the median and the 99th percentile.
    double frameMsP50 = 0;
    double frameMsP99 = 0;

    /// Reads the running game: procedures entered, rows per table, the settings store and the
    /// analytics events sent (whatever of it exists), and the error lines and warning count
    /// of `log`.
    void Collect(const fw::LogCapture& log);

    nlohmann::ordered_json ToJson() const;
    /// False with the file and the reason in `error` when it cannot be written.
    bool Write(const std::filesystem::path& file, std::string& error) const;

    std::vector<std::string> procedures;
    /// Filled before Collect: the menu step's samples, the Nth taken on the way into stage N.
    std::vector<StageSampler::Sample> stageSamples;
    /// One object per stage result: {"map", "chapter", "stage", "mode", "result", "sim_seconds",
    /// "kills", "hostages", "money_before", "money_after", "live_objects", "pooled_objects",
    /// "asset_objects", "rss_mb"}; the last four (engine objects in use, kept for reuse and
    /// loaded, and resident MiB, at the menu step before the stage) from `stageSamples`.
    nlohmann::ordered_json stages = nlohmann::ordered_json::array();
    std::vector<std::pair<std::string, int>> tables;
    nlohmann::ordered_json settings = nlohmann::ordered_json::object();
    std::vector<std::string> analytics;
    std::vector<std::string> errors;
    int warnings = 0;
};

}  // namespace korvane_app
