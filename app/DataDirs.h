#pragma once
#include <filesystem>
#include <functional>
#include <string>

namespace korvane_app {

/// Where a player's data and the log go:
///   data dir  --data-dir DIR, else $KORVANE_DATA_DIR, else $XDG_DATA_HOME/korvane, else
///             ~/.local/share/korvane (holding settings.db, analytics.jsonl and reports/)
///   log       <data dir>/korvane.log when --data-dir is given, else
///             $XDG_STATE_HOME/korvane/korvane.log, else ~/.local/state/korvane/korvane.log
struct DataDirs {
    std::filesystem::path dataDir;
    std::filesystem::path logFile;

    /// Looks up an environment variable; null when unset.
    using Getenv = std::function<const char*(const char*)>;
    /// The folders for `dataDirOption` (the --data-dir text, may be empty).
    static DataDirs Resolve(const std::string& dataDirOption, const Getenv& getenv);
    /// Creates the data dir and its reports/ folder and checks the dir can be written; false
    /// with the folder and the reason in `error`.
    bool Create(std::string& error) const;
};

}  // namespace korvane_app
