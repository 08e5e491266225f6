/*
 * Picks the data folder and log file, then prepares the folder on disk. Resolve creates nothing,
 * and reads variables only through the callback it is given; Create does the disk work afterwards.
 */
#include "app/DataDirs.h"

#include <fstream>
#include <system_error>

namespace korvane_app {

namespace {

std::filesystem::path FromXdg(const DataDirs::Getenv& getenv, const char* variable, const char* homeFallback) {
    // A variable set to an empty string counts as unset. With only HOME=/home/a, the data folder
    // becomes /home/a/.local/share/korvane.
    if (const char* value = getenv(variable); value && *value) return std::filesystem::path(value) / "korvane";
    if (const char* home = getenv("HOME"); home && *home) return std::filesystem::path(home) / homeFallback / "korvane";
    return std::filesystem::temp_directory_path() / "korvane";
}

}  // namespace

DataDirs DataDirs::Resolve(const std::string& dataDirOption, const Getenv& getenv) {
    DataDirs dirs;
    if (!dataDirOption.empty()) {
        dirs.dataDir = dataDirOption;
        dirs.logFile = dirs.dataDir / "korvane.log";
        return dirs;
    }
    // This variable moves the data only; the log still follows XDG_STATE_HOME.
    if (const char* env = getenv("KORVANE_DATA_DIR"); env && *env) dirs.dataDir = env;
    else dirs.dataDir = FromXdg(getenv, "XDG_DATA_HOME", ".local/share");
    dirs.logFile = FromXdg(getenv, "XDG_STATE_HOME", ".local/state") / "korvane.log";
    return dirs;
}

bool DataDirs::Create(std::string& error) const {
    std::error_code ec;
    // Makes dataDir too, as the parent; folders that already exist are no error.
    std::filesystem::create_directories(dataDir / "reports", ec);
    if (ec) {
        error = "cannot create the data dir '" + dataDir.string() + "': " + ec.message();
        return false;
    }
    // A folder that exists but cannot be written would lose every save quietly.
    const std::filesystem::path probe = dataDir / ".korvane-write-check";
    {
        std::ofstream out(probe);
        if (!out) {
            error = "the data dir '" + dataDir.string() + "' is not writable";
            return false;
        }
    }
    // The block above has closed the stream by now, since Windows refuses to delete an open file.
    std::filesystem::remove(probe, ec);
    return true;
}

}  // namespace korvane_app
