#pragma once
// The settings file: SQLite in WAL mode, one table
//   settings(key TEXT PRIMARY KEY, type TEXT NOT NULL, value)
// with type "bool" (value 0 or 1), "int", "float" or "string". Each save is one transaction,
// so a crash at any moment leaves the last saved state whole. Keys and values are always
// bound as parameters.
//
// Opening checks the file: it must open, pass `PRAGMA integrity_check` and have the table
// above (an empty database gets it created). A healthy file the player may not write (another
// owner, read-only mode) is opened read-only with one warning: its settings are shown, saves
// are refused, and the file is left exactly as it is. A file that fails is moved aside, together with
// its -wal and -shm files, to "settings.db.damaged-<time>" with a warning, and a fresh file is
// started: the player begins from defaults and the damaged data stays intact for inspection.
// If the file cannot be moved aside the store is read-only for the run (saves fail with a
// warning), so a store that failed to load is never overwritten. Rows whose type or value is
// not valid are skipped with a warning and left on disk untouched.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "framework/setting/ISettingBackend.h"

struct sqlite3;
struct sqlite3_stmt;

namespace fw {

class SqliteSettingBackend final : public ISettingBackend {
public:
    /// Whether this process may write the file at a path; the default asks the system
    /// (access(W_OK)). Tests replace it: a process running as root may write any file.
    using WriteCheck = std::function<bool(const std::filesystem::path&)>;

    /// Opens (or creates) the file at `path` (normally `<dataDir>/settings.db`).
    explicit SqliteSettingBackend(std::filesystem::path path, WriteCheck mayWrite = {});
    ~SqliteSettingBackend() override;
    SqliteSettingBackend(const SqliteSettingBackend&) = delete;
    SqliteSettingBackend& operator=(const SqliteSettingBackend&) = delete;

    const std::filesystem::path& Path() const { return m_path; }
    /// True when saves are refused this run: the file could not be used, or it is opened
    /// read-only (see OpenedReadOnly).
    bool IsReadOnly() const { return m_db == nullptr || m_readOnly; }
    /// True when a healthy file the player may not write was opened for reading only.
    bool OpenedReadOnly() const { return m_db != nullptr && m_readOnly; }
    /// Where a damaged file was moved; empty when nothing was moved.
    const std::filesystem::path& DamagedPath() const { return m_damagedPath; }

    std::map<std::string, SettingValue, std::less<>> LoadAll() override;
    bool Apply(const std::vector<Change>& changes, std::string& error) override;
    bool CanSave() const override { return !IsReadOnly(); }
    std::string Describe() const override { return m_path.string(); }

private:
    enum class Mode { Create, Existing, ReadOnly };
    enum class Opened { Ok, NotWritable, Failed };
    Opened OpenChecked(Mode mode, std::string& error);
    bool MoveAside(const std::string& reason);
    void Close();

    std::filesystem::path m_path;
    std::filesystem::path m_damagedPath;
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_upsert = nullptr;
    sqlite3_stmt* m_delete = nullptr;
    bool m_readOnly = false;
    bool m_hasTable = false;
};

}  // namespace fw
