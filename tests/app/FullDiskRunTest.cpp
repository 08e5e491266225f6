// The game on a disk that stops taking saves part-way through a player's history: the stage
// is played to its end all the same, the player is warned once, the progress on disk stays the
// last one saved, and once the disk takes writes again the next run goes on from there and
// saves.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "framework/setting/SqliteSettingBackend.h"
#include "tests/support/FailingVfs.h"
#include "tests/support/GameRunner.h"

namespace {

namespace fsys = std::filesystem;

std::size_t Occurrences(const fsys::path& file, const std::string& text) {
    std::ifstream in(file);
    std::stringstream all;
    all << in.rdbuf();
    const std::string s = all.str();
    std::size_t n = 0;
    for (auto at = s.find(text); at != std::string::npos; at = s.find(text, at + 1)) ++n;
    return n;
}

int StoredStage(const fsys::path& dir) {
    fw::SqliteSettingBackend store(dir / "settings.db");
    EXPECT_TRUE(store.DamagedPath().empty());
    const auto values = store.LoadAll();
    const auto it = values.find("Setting.GameStageIndex");
    return it == values.end() ? 0 : std::get<int32_t>(it->second);
}

testsupport::GameRunner::Result RunStages(testsupport::GameRunner& runner, const char* stages = "1") {
    auto run = runner.Run({"--bot", "--stages", stages, "--seed", "1"});
    EXPECT_EQ(run.status, 0);
    return run;
}

}  // namespace

TEST(FullDiskRun, AStageOnAFullDiskPlaysOnWarnsOnceAndTheNextRunGoesOnFromTheLastSave) {
    testsupport::GameRunner runner("full-disk");
    const fsys::path& dir = runner.Dir();
    testsupport::FailingVfs vfs;
    const std::string warning = "Settings could not be saved";

    const auto first = RunStages(runner);
    ASSERT_EQ(first.Stages().size(), 1u);
    ASSERT_EQ(first.Stages()[0]["result"], "GameSuccess");
    ASSERT_EQ(StoredStage(dir), 1);
    ASSERT_EQ(Occurrences(dir / "korvane.log", warning), 0u);

    vfs.FailAt(1, SQLITE_FULL, true);
    // Two stages, each ending in a save the disk refuses; the game goes on in memory.
    const auto full = RunStages(runner, "2");
    EXPECT_GE(vfs.Failures(), 2) << "both stage ends tried to save";
    ASSERT_EQ(full.Stages().size(), 2u) << "the stages were played to their end";
    EXPECT_EQ(full.Stages()[0]["stage"], 1);
    EXPECT_EQ(full.Stages()[1]["stage"], full.Stages()[0]["result"] == "GameSuccess" ? 2 : 0);
    EXPECT_EQ(Occurrences(dir / "korvane.log", warning), 1u) << "warned once";
    vfs.Off();
    EXPECT_EQ(StoredStage(dir), 1) << "the last save stays";

    const auto after = RunStages(runner);
    ASSERT_EQ(after.Stages().size(), 1u);
    EXPECT_EQ(after.Stages()[0]["stage"], 1) << "goes on from the last save";
    EXPECT_EQ(StoredStage(dir), after.Stages()[0]["result"] == "GameSuccess" ? 2 : 0);
    EXPECT_EQ(Occurrences(dir / "korvane.log", warning), 1u);
}
