// The game on a disk that stops taking saves part-way through a player's history: the stage
// is played to its end all the same, the player is warned once, the progress on disk stays the
// last one saved, and once the disk takes writes again the next run goes on from there and
// saves.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/CommandLine.h"
#include "app/GameRun.h"
#include "framework/setting/SqliteSettingBackend.h"
#include "tests/support/FailingVfs.h"

namespace {

namespace fsys = std::filesystem;

korvane_app::CommandLine Cli(std::vector<std::string> args) {
    std::vector<const char*> argv{"korvane"};
    for (const auto& a : args) argv.push_back(a.c_str());
    korvane_app::CommandLine cli;
    const auto outcome = cli.Parse(static_cast<int>(argv.size()), argv.data());
    EXPECT_FALSE(outcome.exitCode) << outcome.output;
    return cli;
}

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

nlohmann::json RunStages(const fsys::path& dir, const char* report, const char* stages = "1") {
    const int status = korvane_app::GameRun::Run(
        Cli({"--headless", "--bot", "--stages", stages, "--seed", "1", "--data-dir", dir.string(), "--report",
             (dir / report).string()}),
        KORVANE_SOURCE_CONTENT_DIR);
    EXPECT_EQ(status, 0);
    std::ifstream in(dir / report);
    return nlohmann::json::parse(in, nullptr, false);
}

}  // namespace

TEST(FullDiskRun, AStageOnAFullDiskPlaysOnWarnsOnceAndTheNextRunGoesOnFromTheLastSave) {
    const fsys::path dir = fsys::path(testing::TempDir()) / ("korvane-full-disk-" + std::to_string(getpid()));
    fsys::remove_all(dir);
    testsupport::FailingVfs vfs;
    const std::string warning = "Settings could not be saved";

    const auto first = RunStages(dir, "r1.json");
    ASSERT_EQ(first["stages"].size(), 1u);
    ASSERT_EQ(first["stages"][0]["result"], "GameSuccess");
    ASSERT_EQ(StoredStage(dir), 1);
    ASSERT_EQ(Occurrences(dir / "korvane.log", warning), 0u);

    vfs.FailAt(1, SQLITE_FULL, true);
    // Two stages, each ending in a save the disk refuses; the game goes on in memory.
    const auto full = RunStages(dir, "r2.json", "2");
    EXPECT_GE(vfs.Failures(), 2) << "both stage ends tried to save";
    ASSERT_EQ(full["stages"].size(), 2u) << "the stages were played to their end";
    EXPECT_EQ(full["stages"][0]["stage"], 1);
    EXPECT_EQ(full["stages"][1]["stage"], full["stages"][0]["result"] == "GameSuccess" ? 2 : 0);
    EXPECT_EQ(Occurrences(dir / "korvane.log", warning), 1u) << "warned once";
    vfs.Off();
    EXPECT_EQ(StoredStage(dir), 1) << "the last save stays";

    const auto after = RunStages(dir, "r3.json");
    ASSERT_EQ(after["stages"].size(), 1u);
    EXPECT_EQ(after["stages"][0]["stage"], 1) << "goes on from the last save";
    EXPECT_EQ(StoredStage(dir), after["stages"][0]["result"] == "GameSuccess" ? 2 : 0);
    EXPECT_EQ(Occurrences(dir / "korvane.log", warning), 1u);
    fsys::remove_all(dir);
}
