#include <gtest/gtest.h>

#include <sqlite3.h>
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

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void Sql(const fs::path& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

std::vector<fs::path> DamagedFiles(const fs::path& dir) {
    std::vector<fs::path> found;
    for (const auto& e : fs::directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        if (name.starts_with("settings.db.damaged-") && !name.ends_with("-wal") && !name.ends_with("-shm"))
            found.push_back(e.path());
    }
    return found;
}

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

const std::string kTrickyKey = "Player'; DROP TABLE settings; --";
const std::string kTrickyValue = "quote ' double \" percent % 한국어";

}  // namespace

TEST_F(SettingFileTest, AllFourTypesRoundTripThroughTheFile) {
    {
        auto store = fw::SettingStore::OpenFile(dir);
        store->SetBool("Setting.Music", true);
        store->SetInt("Player.Money", -2147483647 - 1);
        store->SetFloat("Setting.Volume", 0.1f);
        store->SetString(kTrickyKey, kTrickyValue);
        ASSERT_TRUE(store->Save());
    }
    auto store = fw::SettingStore::OpenFile(dir);
    EXPECT_EQ(store->Count(), 4);
    EXPECT_TRUE(store->GetBool("Setting.Music"));
    EXPECT_EQ(store->GetInt("Player.Money"), -2147483647 - 1);
    EXPECT_EQ(store->GetFloat("Setting.Volume"), 0.1f);  // exactly
    EXPECT_EQ(store->GetString(kTrickyKey), kTrickyValue);

    // The stored rows follow the documented schema.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(Db().c_str(), &db), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT type, typeof(value) FROM settings WHERE key = 'Setting.Music'", -1, &stmt, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), "bool");
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1)), "integer");
    sqlite3_finalize(stmt);
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &stmt, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), "wal");
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}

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
    EXPECT_TRUE(store->GetBool("Level", true));
    EXPECT_EQ(store->GetInt("Tutorial", 7), 7);
    EXPECT_EQ(store->GetInt("Missing"), 0);
}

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
    const Case cases[] = {
        {"garbage bytes",
         [](const fs::path& db) {
             std::string bytes(4096, '\0');
             for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>((i * 131 + 7) % 251);
             std::ofstream(db, std::ios::binary) << bytes;
         }},
        {"another schema", [](const fs::path& db) { Sql(db, "CREATE TABLE settings(name, data); INSERT INTO settings VALUES('a', 1);"); }},
        {"truncated database",
         [](const fs::path& db) {
             {
                 auto store = fw::SettingStore::OpenFile(db.parent_path());
                 for (int i = 0; i < 2000; ++i) store->SetString("key" + std::to_string(i), std::string(64, 'x'));
                 ASSERT_TRUE(store->Save());
             }
             Sql(db, "PRAGMA wal_checkpoint(TRUNCATE);");
             fs::resize_file(db, fs::file_size(db) / 2);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir);
        fs::create_directories(dir);
        c.damage(Db());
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
    Sql(Db(), "INSERT INTO settings VALUES('Odd', 'blob', x'00'); INSERT INTO settings VALUES('BadBool', 'bool', 7);");
    fw::LogCapture log(fw::LogLevel::Warning);
    auto store = fw::SettingStore::OpenFile(dir);
    EXPECT_EQ(store->GetInt("Good"), 1);
    EXPECT_FALSE(store->HasSetting("Odd"));
    EXPECT_FALSE(store->HasSetting("BadBool"));
    EXPECT_TRUE(log.Contains(fw::LogLevel::Warning, "'Odd'"));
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
    EXPECT_EQ(sqlite3_column_int(stmt, 0), 3);
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}

TEST(SettingMemory, SavesToMemoryOnlyAtSaveAndTheComponentIsReachable) {
    auto saved = std::make_shared<fw::MemorySettingBackend::Map>();
    eng::World world;
    auto* settings = eng::GameObject::Create("Framework")->AddComponent<fw::SettingComponent>();
    EXPECT_EQ(fw::Registry::Get<fw::SettingComponent>(), settings);
    settings->SetStore(std::make_unique<fw::SettingStore>(std::make_unique<fw::MemorySettingBackend>(saved)));
    settings->SetFloat("Volume", 0.5f);
    EXPECT_TRUE(saved->empty());
    EXPECT_TRUE(settings->Save());
    ASSERT_EQ(saved->count("Volume"), 1u);

    fw::SettingStore reopened(std::make_unique<fw::MemorySettingBackend>(saved));
    EXPECT_EQ(reopened.GetFloat("Volume"), 0.5f);
}
