// Saves on a disk that fails: every write of a save (each xWrite, xTruncate and xSync SQLite
// makes) is failed in turn, as a passing I/O error and as a disk that stays full. Each time the
// save is refused with one warning, the store on disk still holds the save before, and the
// first save once writes succeed again stores everything pending.

#include <gtest/gtest.h>

#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "framework/log/LogCapture.h"
#include "framework/setting/SettingStore.h"
#include "framework/setting/SqliteSettingBackend.h"
#include "tests/support/FailingVfs.h"

namespace fs = std::filesystem;

namespace {

// What an independent connection reads for one int key; -1 when absent.
int StoredInt(const fs::path& db, const char* key) {
    sqlite3* conn = nullptr;
    int value = -1;
    if (sqlite3_open_v2(db.c_str(), &conn, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(conn, "SELECT value FROM settings WHERE key = ?1", -1, &stmt, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(stmt, 1, key, -1, SQLITE_STATIC);
            if (sqlite3_step(stmt) == SQLITE_ROW) value = sqlite3_column_int(stmt, 0);
        }
        sqlite3_finalize(stmt);
    }
    sqlite3_close(conn);
    return value;
}

// The save under test: progress as the stage end writes it, several keys in one go.
void WriteStageEnd(fw::SettingStore& store, int stage) {
    store.SetInt("Setting.GameStageIndex", stage);
    store.SetFloat("PlayerMoney", 10.f * static_cast<float>(stage));
    store.SetString("Player.Note", std::string(3000, static_cast<char>('a' + stage)));  // spans pages
    for (int i = 0; i < 20; ++i) store.SetInt("AlreadtGetReward" + std::to_string(80000 + i), stage);
}

class FailingWritesTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("korvane-failing-writes-" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

}  // namespace

TEST_F(FailingWritesTest, EveryFailedWriteOfASaveKeepsTheSaveBeforeAndTheNextSaveSucceeds) {
    testsupport::FailingVfs vfs;
    // How many writes one save makes.
    int writesPerSave = 0;
    {
        auto store = fw::SettingStore::OpenFile(dir / "count");
        WriteStageEnd(*store, 1);
        ASSERT_TRUE(store->Save());
        vfs.FailAt(0, SQLITE_OK, false);
        WriteStageEnd(*store, 2);
        ASSERT_TRUE(store->Save());
        writesPerSave = vfs.Writes();
    }
    ASSERT_GT(writesPerSave, 1);

    struct Fault {
        const char* name;
        int code;
        bool sticky;
    };
    const Fault faults[] = {{"disk full", SQLITE_FULL, true}, {"I/O error", SQLITE_IOERR_WRITE, false}};
    for (const Fault& fault : faults) {
        for (int k = 1; k <= writesPerSave; ++k) {
            SCOPED_TRACE(std::string(fault.name) + " at write " + std::to_string(k) + " of " +
                         std::to_string(writesPerSave));
            const fs::path data = dir / (std::string(fault.sticky ? "full-" : "ioerr-") + std::to_string(k));
            const fs::path db = data / "settings.db";
            fw::LogCapture log;
            {
                auto store = fw::SettingStore::OpenFile(data);
                WriteStageEnd(*store, 1);
                ASSERT_TRUE(store->Save());

                vfs.FailAt(k, fault.code, fault.sticky);
                WriteStageEnd(*store, 2);
                EXPECT_FALSE(store->Save());
                EXPECT_EQ(vfs.Failures(), 1 + (fault.sticky ? vfs.Writes() - k : 0));
                // The game plays on with what it has; the disk holds the save before.
                EXPECT_EQ(store->GetInt("Setting.GameStageIndex"), 2);
                EXPECT_EQ(StoredInt(db, "Setting.GameStageIndex"), 1);
                EXPECT_EQ(StoredInt(db, "AlreadtGetReward80019"), 1);
                if (fault.sticky) {
                    EXPECT_FALSE(store->Save()) << "the disk is still full";
                }
                EXPECT_EQ(log.Count(fw::LogLevel::Warning), 1u) << "one warning, however many saves fail";

                vfs.Off();
                WriteStageEnd(*store, 3);
                EXPECT_TRUE(store->Save());
                EXPECT_EQ(store->PendingChangeCount(), 0u);
                EXPECT_TRUE(log.Contains(fw::LogLevel::Info, "saved to"));
            }
            EXPECT_EQ(StoredInt(db, "Setting.GameStageIndex"), 3);
            // Reopened as the next run does: whole, nothing moved aside.
            fw::SqliteSettingBackend reopened(db);
            EXPECT_TRUE(reopened.DamagedPath().empty());
            const auto values = reopened.LoadAll();
            ASSERT_TRUE(values.contains("AlreadtGetReward80019"));
            EXPECT_EQ(std::get<int32_t>(values.at("AlreadtGetReward80019")), 3);
            EXPECT_EQ(std::get<std::string>(values.at("Player.Note")), std::string(3000, 'd'));
            EXPECT_EQ(log.Count(fw::LogLevel::Warning), 1u);
        }
    }
}

TEST_F(FailingWritesTest, AStoreCreatedOnAFullDiskSavesNothingButKeepsThePlayerGoing) {
    testsupport::FailingVfs vfs;
    fw::LogCapture log;
    vfs.FailAt(1, SQLITE_FULL, true);
    auto store = fw::SettingStore::OpenFile(dir);
    store->SetInt("Setting.GameStageIndex", 4);
    EXPECT_FALSE(store->Save());
    EXPECT_FALSE(store->Save());
    EXPECT_EQ(store->GetInt("Setting.GameStageIndex"), 4);
    EXPECT_EQ(log.Count(fw::LogLevel::Warning), 1u);
}
