/*
 * Checks that settings survive being saved and reopened, and that bad input neither loses the
 * stored data nor stops the program. Most tests write through a store, close it by leaving a
 * block, and then look at the same file through a second store, a bare backend or plain SQLite.
 * Changes live in memory until Save, so the order of set, save and reopen is what the tests turn
 * on. Others damage the file or take away write access between those steps and compare its bytes
 * before and after. The last test swaps the file for a shared in-memory map.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "framework/base/Registry.h"
#include "framework/log/LogCapture.h"
#include "framework/setting/MemorySettingBackend.h"
#include "framework/setting/SettingComponent.h"
#include "framework/setting/SettingStore.h"
#include "framework/setting/SqliteSettingBackend.h"

namespace fs = std::filesystem;

namespace {

// Reads in binary so that bytes compare exactly. A file that cannot be opened gives an empty
// string, not an error.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Runs one or more statements over its own connection, creating the file if there is none. A
// failed ASSERT returns from this helper only, so the calling test goes on with the failure
// recorded.
void Sql(const fs::path& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    // The message is allocated by SQLite and must be released with its own function, which accepts
    // null when there was no error.
    sqlite3_free(error);
    sqlite3_close(db);
}

// Finds the databases that were moved aside. The -wal and -shm companions are left out, so one
// damaged store counts as one entry even if its side files moved with it.
std::vector<fs::path> DamagedFiles(const fs::path& dir) {
    std::vector<fs::path> found;
    for (const auto& e : fs::directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        if (name.starts_with("settings.db.damaged-") && !name.ends_with("-wal") && !name.ends_with("-shm"))
            found.push_back(e.path());
    }
    return found;
}

// Gives each test an empty directory of its own. Process id and test name are both in the path, so
// tests running at the same time in separate processes do not share a store.
class SettingFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("korvane-settings-" + std::to_string(getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path Db() const { return dir / "settings.db"; }

    fs::path dir;
};

/// A store holding the player's progress, then made read-only (mode 0444).
void WriteProgressAndMakeReadOnly(const fs::path& dir) {
    {
        // The inner block closes the store before the mode changes, so the progress is written
        // while the file still allows it.
        auto store = fw::SettingStore::OpenFile(dir);
        store->SetInt("Player.Level", 7);
        store->SetString("Setting.Language", "Korean");
        ASSERT_TRUE(store->Save());
    }
    fs::permissions(dir / "settings.db", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
}

// The quote would end a string literal if the key were pasted into a statement. The value adds
// both kinds of quotes, a percent sign and multi-byte UTF-8.
const std::string kTrickyKey = "Player'; DROP TABLE settings; --";
const std::string kTrickyValue = "quote ' double \" percent % 한국어";

}  // namespace

TEST_F(SettingFileTest, AllFourTypesRoundTripThroughTheFile) {
    {
        auto store = fw::SettingStore::OpenFile(dir);
        store->SetBool("Setting.Music", true);
        // The smallest 32-bit integer, spelled as a subtraction because 2147483648 itself does not
        // fit in an int.
        store->SetInt("Player.Money", -2147483647 - 1);
        store->SetFloat("Setting.Volume", 0.1f);
        store->SetString(kTrickyKey, kTrickyValue);
        ASSERT_TRUE(store->Save());
    }
    auto store = fw::SettingStore::OpenFile(dir);
    EXPECT_EQ(store->Count(), 4);
    EXPECT_TRUE(store->GetBool("Setting.Music"));
    EXPECT_EQ(store->GetInt("Player.Money"), -2147483647 - 1);
    // 0.1f has no exact binary form, so plain equality holds only if the stored number converts
    // back to the very same float.
    EXPECT_EQ(store->GetFloat("Setting.Volume"), 0.1f);  // exactly
    EXPECT_EQ(store->GetString(kTrickyKey), kTrickyValue);

    // The stored rows follow the documented schema.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(Db().c_str(), &db), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    // A bool is kept as an integer, so the type column is what tells it apart from an int when it
    // is read back.
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT type, typeof(value) FROM settings WHERE key = 'Setting.Music'", -1, &stmt, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), "bool");
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1)), "integer");
    sqlite3_finalize(stmt);
    // WAL mode is recorded in the database file, so this separate connection sees the mode the
    // store chose.
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &stmt, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), "wal");
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}

// Falsy values are the risky ones here: 0, false and an empty string must count as present and not
// be mistaken for a missing key.
TEST_F(SettingFileTest, WrongTypeReadsTheDefaultAndZeroStaysPresent) {
    {
        auto store = fw::SettingStore::OpenFile(dir);
        store->SetInt("Level", 0);
        store->SetBool("Tutorial", false);
        store->SetString("Name", "");
        EXPECT_TRUE(store->HasSetting("Level"));
        ASSERT_TRUE(store->Save());
    }
    auto store = fw::SettingStore::OpenFile(dir);
    for (const char* key : {"Level", "Tutorial", "Name"}) EXPECT_TRUE(store->HasSetting(key)) << key;
    EXPECT_EQ(store->GetInt("Level", 5), 0);
    EXPECT_EQ(store->GetFloat("Level", 2.5f), 2.5f);  // written as int
    EXPECT_EQ(store->GetString("Level", "d"), "d");
    // The stored 0 is not converted to false; the type differs, so the default of true comes back.
    // Likewise the stored false read as an int gives 7 and not 0.
    EXPECT_TRUE(store->GetBool("Level", true));
    EXPECT_EQ(store->GetInt("Tutorial", 7), 7);
    EXPECT_EQ(store->GetInt("Missing"), 0);
}

// A value of the wrong type in the store (a string where a volume is kept, a language that
// does not exist) reads the default with one warning per key, however often it is read.
TEST_F(SettingFileTest, WrongTypedOrUnknownStoredValuesWarnOnceAndReadTheDefault) {
    {
        auto store = fw::SettingStore::OpenFile(dir);
        store->SetString("Setting.MusicVolume", "loud");
        // Right type but no known language, whereas the next key has the wrong type altogether.
        // Both must end in the default.
        store->SetString("Setting.Language", "Klingon");
        store->SetInt("Setting.OtherLanguage", 3);
        ASSERT_TRUE(store->Save());
    }
    fw::LogCapture log(fw::LogLevel::Warning);
    auto store = fw::SettingStore::OpenFile(dir);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(store->GetFloat("Setting.MusicVolume", 0.3f), 0.3f);
        EXPECT_EQ(store->GetLanguage("Setting.Language", fw::Language::English), fw::Language::English);
        EXPECT_EQ(store->GetLanguage("Setting.OtherLanguage", fw::Language::Korean), fw::Language::Korean);
    }
    // Three keys are read three times each, so nine bad reads leave three warnings.
    EXPECT_EQ(log.Count(fw::LogLevel::Warning), 3u);
    EXPECT_TRUE(log.Contains(fw::LogLevel::Warning, "'Setting.MusicVolume' is stored as string, not float"));
    EXPECT_TRUE(log.Contains(fw::LogLevel::Warning, "'Klingon'"));
    EXPECT_TRUE(log.Contains(fw::LogLevel::Warning, "'Setting.OtherLanguage' is stored as int"));
    // Falling back to the default does not overwrite what is stored.
    EXPECT_EQ(store->GetString("Setting.MusicVolume"), "loud") << "the stored value is kept";

    // Every entry with the type it is stored as, for reports.
    const auto& entries = store->GetAllEntries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(fw::SettingTypeName(entries.at("Setting.OtherLanguage")), "int");
    EXPECT_EQ(fw::SettingTypeName(entries.at("Setting.MusicVolume")), "string");
}

// A read that fails part way (the file went bad after it was checked) is reported, not taken
// for the end of the settings.
TEST_F(SettingFileTest, AReadThatFailsPartWayIsReported) {
    {
        auto store = fw::SettingStore::OpenFile(dir);
        // Several megabytes: more than SQLite keeps cached after the open's integrity check.
        for (int i = 0; i < 600; ++i) store->SetString("key" + std::to_string(i), std::string(8000, 'x'));
        ASSERT_TRUE(store->Save());
    }
    // Opened while the file is still whole, so the checks at open pass and the damage below is met
    // only by LoadAll.
    fw::SqliteSettingBackend backend(Db());
    ASSERT_FALSE(backend.IsReadOnly());
    {
        // Everything after the first pages (header and schema) becomes garbage.
        std::fstream file(Db(), std::ios::in | std::ios::out | std::ios::binary);
        // Leaves bytes 0 to 8191 alone and overwrites the rest with the same number of bytes, so
        // the file keeps its size and only its content is bad.
        file.seekp(2 * 4096);
        const std::string garbage(fs::file_size(Db()) - 2 * 4096, '\xff');
        file.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
    }
    fw::LogCapture log(fw::LogLevel::Warning);
    const auto values = backend.LoadAll();
    // The rows read before the error are still returned, so the result is short of 600 and the
    // warning is what marks it as incomplete.
    EXPECT_LT(values.size(), 600u);
    EXPECT_TRUE(log.Contains(fw::LogLevel::Warning, "reading the settings stopped")) << values.size();
}

// Covers both kinds of pending change, an added key and a removed one: memory shows them at once,
// the file only after Save.
TEST_F(SettingFileTest, WritesReachTheDiskOnlyAtSave) {
    auto store = fw::SettingStore::OpenFile(dir);
    store->SetInt("Kept", 1);
    ASSERT_TRUE(store->Save());

    store->SetInt("Pending", 2);
    store->RemoveSetting("Kept");
    EXPECT_EQ(store->GetInt("Pending"), 2);  // visible at once in memory
    EXPECT_FALSE(store->HasSetting("Kept"));
    {
        fw::SqliteSettingBackend other(Db());  // a second reader sees only what was saved
        const auto saved = other.LoadAll();
        EXPECT_EQ(saved.count("Pending"), 0u);
        EXPECT_EQ(saved.count("Kept"), 1u);
    }
    ASSERT_TRUE(store->Save());
    fw::SqliteSettingBackend other(Db());
    const auto saved = other.LoadAll();
    EXPECT_EQ(saved.count("Pending"), 1u);
    EXPECT_EQ(saved.count("Kept"), 0u);
}

TEST_F(SettingFileTest, UnusableFilesAreMovedAsideIntactAndTheStoreStartsFromDefaults) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> damage;
    };
    // Three ways to be unusable: not a database at all, a valid database whose settings table has
    // other columns, and a real store cut in half.
    const Case cases[] = {
        {"garbage bytes",
         [](const fs::path& db) {
             std::string bytes(4096, '\0');
             // A fixed pattern, the same on each run. It starts 7, 138, 18, which is not the text
             // an SQLite file begins with.
             for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>((i * 131 + 7) % 251);
             std::ofstream(db, std::ios::binary) << bytes;
         }},
        {"another schema", [](const fs::path& db) { Sql(db, "CREATE TABLE settings(name, data); INSERT INTO settings VALUES('a', 1);"); }},
        {"truncated database",
         [](const fs::path& db) {
             {
                 // OpenFile takes the directory and picks the file name itself, hence the parent
                 // path.
                 auto store = fw::SettingStore::OpenFile(db.parent_path());
                 for (int i = 0; i < 2000; ++i) store->SetString("key" + std::to_string(i), std::string(64, 'x'));
                 ASSERT_TRUE(store->Save());
             }
             // Moves the content of the write-ahead log into the main file, so that halving that
             // file really cuts away settings.
             Sql(db, "PRAGMA wal_checkpoint(TRUNCATE);");
             fs::resize_file(db, fs::file_size(db) / 2);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each case from an empty directory; a file moved aside by the case before would
        // break the count of one below.
        fs::remove_all(dir);
        fs::create_directories(dir);
        c.damage(Db());
        // Must be read before the store is opened, since opening moves the file away.
        const std::string damagedBytes = ReadBytes(Db());

        fw::LogCapture log(fw::LogLevel::Warning);
        auto store = fw::SettingStore::OpenFile(dir);
        EXPECT_EQ(store->Count(), 0);
        EXPECT_TRUE(log.Contains(fw::LogLevel::Warning, "damaged")) << c.name;
        const auto damaged = DamagedFiles(dir);
        ASSERT_EQ(damaged.size(), 1u);
        EXPECT_TRUE(ReadBytes(damaged[0]) == damagedBytes) << "the damaged file was changed";

        // The fresh store works and never touches the damaged file.
        store->SetInt("After", 3);
        ASSERT_TRUE(store->Save());
        // Closes the store first, so the value checked next comes from the file and not from this
        // store's memory.
        store.reset();
        EXPECT_EQ(fw::SettingStore::OpenFile(dir)->GetInt("After"), 3);
        EXPECT_TRUE(ReadBytes(damaged[0]) == damagedBytes) << "the damaged file was changed later";
    }
}

TEST_F(SettingFileTest, RowsWithAnInvalidTypeAreSkippedAndLeftAlone) {
    {
        auto store = fw::SettingStore::OpenFile(dir);
        store->SetInt("Good", 1);
        ASSERT_TRUE(store->Save());
    }
    // Odd has an unknown type name. BadBool has a known one, but 7 is neither 0 nor 1.
    Sql(Db(), "INSERT INTO settings VALUES('Odd', 'blob', x'00'); INSERT INTO settings VALUES('BadBool', 'bool', 7);");
    fw::LogCapture log(fw::LogLevel::Warning);
    auto store = fw::SettingStore::OpenFile(dir);
    EXPECT_EQ(store->GetInt("Good"), 1);
    EXPECT_FALSE(store->HasSetting("Odd"));
    EXPECT_FALSE(store->HasSetting("BadBool"));
    EXPECT_TRUE(log.Contains(fw::LogLevel::Warning, "'Odd'"));
    // Single bad rows do not condemn the file: it stays in place and the good rows stay usable.
    EXPECT_TRUE(DamagedFiles(dir).empty());
    store->SetInt("Good", 2);
    ASSERT_TRUE(store->Save());
    fw::SqliteSettingBackend raw(Db());
    (void)raw;
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(Db().c_str(), &db), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT count(*) FROM settings", -1, &stmt, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    // Good, Odd and BadBool. The save updated Good in place and kept the two rows it could not
    // read.
    EXPECT_EQ(sqlite3_column_int(stmt, 0), 3);
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}

// The decision to read only is the injected check here, so this runs as root too (root may
// write any file); the next test has the system decide, as another user.
TEST_F(SettingFileTest, AStoreThePlayerMayNotWriteIsShownNotSavedAndNotMoved) {
    WriteProgressAndMakeReadOnly(dir);
    const std::string before = ReadBytes(Db());
    fw::LogCapture log(fw::LogLevel::Warning);
    {
        // The second argument answers whether the path may be written. Returning false forces
        // read-only mode whatever rights the user running the test has.
        auto backend = std::make_unique<fw::SqliteSettingBackend>(Db(), [](const fs::path&) { return false; });
        EXPECT_TRUE(backend->OpenedReadOnly());
        // The store takes over the backend, so the check on the backend has to come before this
        // line.
        fw::SettingStore store(std::move(backend));
        EXPECT_EQ(store.GetInt("Player.Level"), 7) << "the player's progress is shown";
        EXPECT_EQ(store.GetLanguage("Setting.Language", fw::Language::English), fw::Language::Korean);
        EXPECT_FALSE(store.CanSave());
        store.SetInt("Player.Level", 8);
        EXPECT_FALSE(store.Save());
        EXPECT_FALSE(store.Save());
        EXPECT_EQ(store.GetInt("Player.Level"), 8) << "the run goes on with the change in memory";
        // A refused save keeps the change pending. It is one change on one key, however often Save
        // was tried.
        EXPECT_EQ(store.PendingChangeCount(), 1u);
    }
    EXPECT_EQ(log.Count(fw::LogLevel::Warning), 1u) << "one warning at open, none per save";
    EXPECT_TRUE(log.Contains(fw::LogLevel::Warning, "cannot be written"));
    EXPECT_TRUE(ReadBytes(Db()) == before) << "the file was changed";
    EXPECT_TRUE(DamagedFiles(dir).empty());
}

// The real thing: another owner's file with mode 0444 in a data dir the player can write. As
// root the child drops to "nobody" (root would be allowed to write); otherwise it runs as the
// owner of a 0444 file, which the system refuses too.
TEST_F(SettingFileTest, AnotherOwnersReadOnlyStoreIsReadOnlyForThePlayer) {
    WriteProgressAndMakeReadOnly(dir);
    const bool root = geteuid() == 0;
    // Opens only the directory to others. The database keeps mode 0444, so the file's own mode is
    // what stops the child from writing.
    if (root) fs::permissions(dir, fs::perms::all);  // the player may write the data dir
    const std::string before = ReadBytes(Db());
    int out[2];
    ASSERT_EQ(pipe(out), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // Sends the child's standard output into the pipe, where the parent reads its result line.
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        // The group must change first, because after setuid the process no longer has the right to
        // change it. Using _exit skips the cleanup handlers and buffered output copied from the
        // parent.
        if (root && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(126);
        // Returns only when the program could not be started, so status 127 means that and 126
        // means the user switch failed.
        execl(KORVANE_SETTINGS_READONLY_CHILD, KORVANE_SETTINGS_READONLY_CHILD, dir.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    // The parent must close its copy of the write end, or the read loop would never see the end of
    // the output.
    close(out[1]);
    // Starts with a line break so that the result line, searched for with a break on both sides,
    // is also found when it is the first thing printed.
    std::string printed = "\n";
    char buffer[256];
    // Reads until the child closes its end, before waiting for it. Waiting first could hang if the
    // child filled the pipe and blocked.
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) printed.append(buffer, static_cast<std::size_t>(n));
    close(out[0]);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child status " << status;
    // The child's log may share its output; the result is a line of its own.
    EXPECT_NE(printed.find("\nlevel=7 readOnly=1 saved=0 warnings=1\n"), std::string::npos) << printed;
    EXPECT_TRUE(ReadBytes(Db()) == before) << "the file was changed";
    EXPECT_TRUE(DamagedFiles(dir).empty());
}

// The map stands in for the disk. It is held by shared pointer, so it outlives any one backend and
// can be handed to a second store.
TEST(SettingMemory, SavesToMemoryOnlyAtSaveAndTheComponentIsReachable) {
    auto saved = std::make_shared<fw::MemorySettingBackend::Map>();
    eng::World world;
    auto* settings = eng::GameObject::Create("Framework")->AddComponent<fw::SettingComponent>();
    EXPECT_EQ(fw::Registry::Get<fw::SettingComponent>(), settings);
    settings->SetStore(std::make_unique<fw::SettingStore>(std::make_unique<fw::MemorySettingBackend>(saved)));
    settings->SetFloat("Volume", 0.5f);
    // Setting a value through the component leaves the map empty; Save is what fills it.
    EXPECT_TRUE(saved->empty());
    EXPECT_TRUE(settings->Save());
    ASSERT_EQ(saved->count("Volume"), 1u);

    // A second store over the same map acts as the next run and must find what the first one
    // saved.
    fw::SettingStore reopened(std::make_unique<fw::MemorySettingBackend>(saved));
    EXPECT_EQ(reopened.GetFloat("Volume"), 0.5f);
}
