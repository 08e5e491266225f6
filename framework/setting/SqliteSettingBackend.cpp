/*
 * Stores settings in an SQLite file and decides at construction how far that file can be used. The
 * constructor tries one or more modes through OpenChecked, which verifies the file and prepares
 * the write statements, and it calls Close between attempts. The outcome lives in `m_db` and
 * `m_readOnly`: a null handle means nothing is loaded or saved, a read-only one loads but refuses
 * saves, and otherwise both work. LoadAll turns rows into typed values and skips the ones it
 * cannot trust, while Apply runs a batch inside a single transaction that is rolled back on
 * failure.
 */
#include "framework/setting/SqliteSettingBackend.h"

#include <ctime>
#include <limits>

#include <sqlite3.h>
#include <unistd.h>

#include "framework/log/Log.h"

namespace fw {

namespace fs = std::filesystem;

namespace {

// Runs a statement without parameters; `firstText` receives column 0 of the first row.
bool Exec(sqlite3* db, const char* sql, std::string& error, std::string* firstText = nullptr) {
    sqlite3_stmt* stmt = nullptr;
    // Only the first statement in `sql` is compiled, so each call must pass a single one.
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) {
        error = std::string(sql) + ": " + sqlite3_errmsg(db);
        return false;
    }
    int rc;
    bool first = true;
    // Stepping continues to the end even when only the first row is wanted, because an error can
    // still turn up after a row was returned.
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        if (first && firstText) {
            const unsigned char* text = sqlite3_column_text(stmt, 0);
            *firstText = text ? reinterpret_cast<const char*>(text) : "";
        }
        first = false;
    }
    const bool ok = rc == SQLITE_DONE;
    // The message is taken before the statement is finalized, while it still describes the failed
    // step.
    if (!ok) error = std::string(sql) + ": " + sqlite3_errmsg(db);
    sqlite3_finalize(stmt);
    return ok;
}

// Local time to the second, so two calls within one second give the same text; MoveAside adds a
// counter for that case.
std::string TimeStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

}  // namespace

// Ends in one of three states without throwing for a bad file: open for writing, open for reading
// only, or closed with `m_db` null. A missing file is created; an existing one is tried for
// writing, then for reading if it is merely not writable, and is moved aside only when it could
// not be opened and verified.
SqliteSettingBackend::SqliteSettingBackend(fs::path path, WriteCheck mayWrite) : m_path(std::move(path)) {
    std::error_code ec;
    const bool exists = fs::exists(m_path, ec);
    std::string error;
    if (!exists) {
        if (m_path.has_parent_path()) fs::create_directories(m_path.parent_path(), ec);
        if (OpenChecked(Mode::Create, error) != Opened::Ok) {
            Log::Warning("Settings store '{0}' cannot be created ({1}); settings will not be saved this run.",
                         m_path.string(), error);
            // Needed after a failed open too: SQLite usually hands back a handle along with the
            // error, and a non-null `m_db` would make CanSave report true.
            Close();
        }
        return;
    }
    // A supplied check replaces the system's answer entirely. When it says no, the writing modes
    // are skipped and the file is first opened for reading.
    const bool writable = mayWrite ? mayWrite(m_path) : access(m_path.c_str(), W_OK) == 0;
    const Opened opened = writable ? OpenChecked(Mode::Existing, error) : Opened::NotWritable;
    if (opened == Opened::Ok) return;
    // The next OpenChecked overwrites `m_db`, and MoveAside renames the file, so the handle of the
    // failed attempt has to go first.
    Close();
    if (opened == Opened::NotWritable) {
        // The player's progress is in there: show it, and leave the file exactly as it is.
        std::string readError;
        if (OpenChecked(Mode::ReadOnly, readError) == Opened::Ok) {
            m_readOnly = true;
            Log::Warning("Settings store '{0}' cannot be written by this player; its settings are used, but nothing "
                         "is saved this run.",
                         m_path.string());
            return;
        }
        Close();
        // From here on the file counts as damaged, and the reason reported is the one from the
        // read-only attempt, since `error` may still be empty if the write check refused.
        error = readError;
    }
    // If the rename fails the handle is already closed, so the run continues without a store and
    // the old file is not replaced.
    if (!MoveAside(error)) return;
    std::string freshError;
    if (OpenChecked(Mode::Create, freshError) != Opened::Ok) {
        Log::Warning("Settings store '{0}' cannot be created ({1}); settings will not be saved this run.",
                     m_path.string(), freshError);
        Close();
    }
}

SqliteSettingBackend::~SqliteSettingBackend() { Close(); }

// Can be called in any state and more than once: finalizing a null statement does nothing, and the
// pointers are cleared afterwards. Statements go before the connection they belong to.
void SqliteSettingBackend::Close() {
    sqlite3_finalize(m_upsert);
    sqlite3_finalize(m_delete);
    m_upsert = m_delete = nullptr;
    if (m_db) sqlite3_close_v2(m_db);
    m_db = nullptr;
}

// Expects `m_db` and the statements to be null on entry. Any result but Ok may leave a handle or a
// prepared statement behind, which the caller releases with Close.
SqliteSettingBackend::Opened SqliteSettingBackend::OpenChecked(Mode mode, std::string& error) {
    const int flags = mode == Mode::ReadOnly ? SQLITE_OPEN_READONLY
                                             : SQLITE_OPEN_READWRITE | (mode == Mode::Create ? SQLITE_OPEN_CREATE : 0);
    if (sqlite3_open_v2(m_path.c_str(), &m_db, flags, nullptr) != SQLITE_OK) {
        // The handle is null only when SQLite could not allocate it, and then there is no object
        // to ask for a message.
        error = m_db ? sqlite3_errmsg(m_db) : "out of memory";
        return Opened::Failed;
    }
    // Waits up to 5000 ms for a lock held by another connection before a statement fails as busy.
    sqlite3_busy_timeout(m_db, 5000);
    // SQLite falls back to reading only when it may not write the file.
    if (mode != Mode::ReadOnly && sqlite3_db_readonly(m_db, "main") == 1) {
        error = "the file is read-only";
        // Reported apart from Failed so that the constructor retries an existing file read-only
        // instead of treating it as damaged.
        return Opened::NotWritable;
    }

    std::string result;
    if (!Exec(m_db, "PRAGMA integrity_check", error, &result)) return Opened::Failed;
    if (result != "ok") {
        error = "integrity check failed: " + result;
        return Opened::Failed;
    }

    // Schema: exactly key TEXT PRIMARY KEY, type TEXT NOT NULL, value. Checked before anything
    // writes to the file, so a file that is refused stays exactly as it was found.
    sqlite3_stmt* info = nullptr;
    if (sqlite3_prepare_v2(m_db, "PRAGMA table_info(settings)", -1, &info, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(m_db);
        return Opened::Failed;
    }
    struct Column {
        std::string name, type;
        int notNull, pk;
    };
    std::vector<Column> columns;
    while (sqlite3_step(info) == SQLITE_ROW) {
        auto text = [&](int i) {
            const unsigned char* t = sqlite3_column_text(info, i);
            return std::string(t ? reinterpret_cast<const char*>(t) : "");
        };
        // The columns of `table_info` are 1 name, 2 declared type, 3 not-null flag and 5 position
        // in the primary key, where 0 means not part of it.
        columns.push_back({text(1), text(2), sqlite3_column_int(info, 3), sqlite3_column_int(info, 5)});
    }
    sqlite3_finalize(info);
    // A missing table yields no rows rather than an error, so an empty list means a new or empty
    // database and passes.
    if (!columns.empty()) {
        const bool good = columns.size() == 3 && columns[0].name == "key" && columns[0].type == "TEXT" &&
                          columns[0].pk == 1 && columns[1].name == "type" && columns[1].type == "TEXT" &&
                          columns[1].notNull == 1 && columns[2].name == "value";
        if (!good) {
            error = "the settings table does not have the expected columns (key TEXT PRIMARY KEY, type TEXT NOT NULL, value)";
            return Opened::Failed;
        }
    }
    // A read-only database without the table is accepted; LoadAll then relies on this flag to
    // return nothing instead of failing its query.
    m_hasTable = !columns.empty();
    if (mode == Mode::ReadOnly) return Opened::Ok;  // nothing is changed, not even the journal mode

    if (!Exec(m_db, "PRAGMA journal_mode=WAL", error, &result)) return Opened::Failed;
    if (result != "wal") {
        error = "cannot switch to WAL mode (journal mode is '" + result + "')";
        return Opened::Failed;
    }
    // Every save reaches the disk before Save returns; saves are rare, durability matters.
    if (!Exec(m_db, "PRAGMA synchronous=FULL", error)) return Opened::Failed;
    if (columns.empty() &&
        !Exec(m_db, "CREATE TABLE settings(key TEXT PRIMARY KEY, type TEXT NOT NULL, value)", error))
        return Opened::Failed;
    m_hasTable = true;

    // Both statements are prepared once and reused by every Apply. The conflict clause makes one
    // statement serve for new and existing keys, and it replaces the type too, so a key may change
    // from int to string.
    if (sqlite3_prepare_v2(m_db,
                           "INSERT INTO settings(key, type, value) VALUES(?1, ?2, ?3) "
                           "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
                           -1, &m_upsert, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(m_db, "DELETE FROM settings WHERE key = ?1", -1, &m_delete, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(m_db);
        return Opened::Failed;
    }
    return Opened::Ok;
}

// The file must be closed before this runs. On failure it stays under its own name and the
// constructor gives up on storage for the run.
bool SqliteSettingBackend::MoveAside(const std::string& reason) {
    const std::string base = m_path.string() + ".damaged-" + TimeStamp();
    fs::path aside = base;
    std::error_code ec;
    // If the name ending in the time stamp is taken, "-1" is tried, then "-2", up to "-999", so an
    // earlier damaged copy is not overwritten by the rename.
    for (int n = 1; fs::exists(aside, ec) && n < 1000; ++n) aside = base + "-" + std::to_string(n);
    fs::rename(m_path, aside, ec);
    if (ec) {
        Log::Warning("Settings store '{0}' is damaged ({1}) and cannot be moved aside ({2}); starting from defaults "
                     "and not saving this run.",
                     m_path.string(), reason, ec.message());
        return false;
    }
    // The journal files belong to the damaged data; a fresh file must not pick them up.
    for (const char* suffix : {"-wal", "-shm"}) {
        // The journals take the same new base name, because SQLite finds them by the database name
        // plus suffix and the moved copy may need its log to be complete.
        const fs::path journal = m_path.string() + suffix;
        if (fs::exists(journal, ec)) fs::rename(journal, aside.string() + suffix, ec);
    }
    m_damagedPath = aside;
    Log::Warning("Settings store '{0}' is damaged ({1}); it was moved aside to '{2}' and settings start from defaults.",
                 m_path.string(), reason, aside.string());
    return true;
}

std::map<std::string, SettingValue, std::less<>> SqliteSettingBackend::LoadAll() {
    std::map<std::string, SettingValue, std::less<>> values;
    // Covers a store that never opened and a read-only one without the table; both read as empty
    // without a further warning.
    if (!m_db || !m_hasTable) return values;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(m_db, "SELECT key, type, value FROM settings", -1, &stmt, nullptr) != SQLITE_OK) {
        Log::Warning("Settings store '{0}': cannot read the settings ({1}).", m_path.string(), sqlite3_errmsg(m_db));
        return values;
    }
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const unsigned char* keyText = sqlite3_column_text(stmt, 0);
        const unsigned char* typeText = sqlite3_column_text(stmt, 1);
        const std::string key = keyText ? reinterpret_cast<const char*>(keyText) : "";
        const std::string type = typeText ? reinterpret_cast<const char*>(typeText) : "";
        // The type column alone is not enough: the value column has no declared type, so SQLite
        // keeps whatever kind was bound, and the two must agree before the value is accepted.
        const int storage = sqlite3_column_type(stmt, 2);
        std::optional<SettingValue> value;
        if (type == "bool" && storage == SQLITE_INTEGER) {
            const sqlite3_int64 v = sqlite3_column_int64(stmt, 2);
            // A stored 2 leaves `value` empty and the row is skipped, rather than being read as
            // true.
            if (v == 0 || v == 1) value = v == 1;
        } else if (type == "int" && storage == SQLITE_INTEGER) {
            const sqlite3_int64 v = sqlite3_column_int64(stmt, 2);
            // The range is checked on 64 bits before narrowing: 3000000000 exceeds 2147483647 and
            // is skipped instead of wrapping to a negative number.
            if (v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max())
                value = static_cast<int32_t>(v);
        } else if (type == "float" && (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER)) {
            // Apply widens the float to double, which is exact, so narrowing here gives back the
            // same float. A whole number stored as an integer is accepted as well.
            value = static_cast<float>(sqlite3_column_double(stmt, 2));
        } else if (type == "string" && storage == SQLITE_TEXT) {
            // Text is fetched before its byte count, the order SQLite asks for, and using the
            // count keeps zero bytes inside the string.
            const unsigned char* text = sqlite3_column_text(stmt, 2);
            value = std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(sqlite3_column_bytes(stmt, 2)));
        }
        if (!value) {
            Log::Warning("Settings store '{0}': setting '{1}' has an invalid type '{2}' or value; it is ignored.",
                         m_path.string(), key, type);
            // The key stays absent from the result and so is not pending either; its row remains
            // until the game sets that key.
            continue;
        }
        values.emplace(key, std::move(*value));
    }
    // Rows read before the error are kept and returned, so a partial load is possible.
    if (rc != SQLITE_DONE)
        Log::Warning("Settings store '{0}': reading the settings stopped after {1} of them ({2}); the rest read as "
                     "defaults this run.",
                     m_path.string(), values.size(), sqlite3_errmsg(m_db));
    sqlite3_finalize(stmt);
    return values;
}

// Relies on OpenChecked having prepared both statements, which holds once the two checks below
// have passed.
bool SqliteSettingBackend::Apply(const std::vector<Change>& changes, std::string& error) {
    if (!m_db) {
        error = "the settings store '" + m_path.string() + "' could not be opened; nothing is saved this run";
        return false;
    }
    if (m_readOnly) {
        error = "the settings store '" + m_path.string() + "' cannot be written by this player; nothing is saved this run";
        return false;
    }
    // Takes the write lock up front, so another writer is met here, before any change has been
    // made, and not halfway through the batch.
    if (!Exec(m_db, "BEGIN IMMEDIATE", error)) return false;
    auto fail = [&](const char* what) {
        // The message is copied first, because the resets and the rollback can replace it.
        // Resetting both statements leaves them ready to be bound by the next save.
        error = std::string(what) + ": " + sqlite3_errmsg(m_db);
        sqlite3_reset(m_upsert);
        sqlite3_reset(m_delete);
        std::string ignored;
        Exec(m_db, "ROLLBACK", ignored);
        return false;
    };
    for (const Change& c : changes) {
        sqlite3_stmt* stmt = c.value ? m_upsert : m_delete;
        // Bindings survive a reset, so they are cleared to keep the previous change's value from
        // lingering.
        sqlite3_clear_bindings(stmt);
        if (sqlite3_bind_text(stmt, 1, c.key.data(), static_cast<int>(c.key.size()), SQLITE_TRANSIENT) != SQLITE_OK)
            return fail("bind key");
        if (c.value) {
            const std::string_view type = SettingTypeName(*c.value);
            // The type names are string literals that outlive the statement, so SQLite need not
            // copy them, unlike the key and the string value.
            int rc = sqlite3_bind_text(stmt, 2, type.data(), static_cast<int>(type.size()), SQLITE_STATIC);
            if (rc == SQLITE_OK) {
                // Binds each alternative as the storage kind LoadAll expects for its type name:
                // bool and int as integer, float as real, string as text.
                rc = std::visit(
                    [&](const auto& v) {
                        using T = std::decay_t<decltype(v)>;
                        if constexpr (std::is_same_v<T, bool>) return sqlite3_bind_int(stmt, 3, v ? 1 : 0);
                        else if constexpr (std::is_same_v<T, int32_t>) return sqlite3_bind_int(stmt, 3, v);
                        else if constexpr (std::is_same_v<T, float>) return sqlite3_bind_double(stmt, 3, static_cast<double>(v));
                        else return sqlite3_bind_text(stmt, 3, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
                    },
                    *c.value);
            }
            if (rc != SQLITE_OK) return fail("bind value");
        }
        // A delete that matches no row also ends with SQLITE_DONE, so removing a key that was
        // never saved succeeds.
        if (sqlite3_step(stmt) != SQLITE_DONE) return fail(c.value ? "write setting" : "delete setting");
        // A stepped statement must be reset before it can be bound again, and the next change may
        // use the same one.
        sqlite3_reset(stmt);
    }
    // A failed COMMIT can leave the transaction open. Without the rollback the next save's BEGIN
    // would be refused for being inside a transaction.
    if (!Exec(m_db, "COMMIT", error)) {
        std::string ignored;
        Exec(m_db, "ROLLBACK", ignored);
        return false;
    }
    return true;
}

}  // namespace fw
