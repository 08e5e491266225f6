// The bot on one fight and one rest of each theme (Grass, Sand, Water), each started from stored
// progress at that stage: the fight is won in a minute to four of simulated time, the rest stop
// passes, and the next stage is stored. A whole run through the eleven chapters is
// tools/bot-chapters.sh.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "app/CommandLine.h"
#include "app/GameRun.h"
#include "framework/setting/SqliteSettingBackend.h"

namespace {

// A run of one stage of `map` from a data dir whose store says the player stands at `stage`.
nlohmann::json RunStage(int map, int stage) {
    const std::string dataDir = testing::TempDir() + "/korvane-theme-" + std::to_string(::getpid()) + "-" +
                                std::to_string(map) + "-" + std::to_string(stage);
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir);
    {
        fw::SqliteSettingBackend store(std::filesystem::path(dataDir) / "settings.db");
        std::string error;
        EXPECT_TRUE(store.Apply({{"Setting.GameMapIndex", map}, {"Setting.GameChapterIndex", map},
                                 {"Setting.GameStageIndex", stage}, {"First_Play", true}},
                                error))
            << error;
    }
    const std::string report = dataDir + "/report.json";
    const std::vector<std::string> args = {"korvane", "--headless", "--bot", "--stages", "1", "--max-seconds", "400",
                                           "--seed", "1", "--data-dir", dataDir, "--report", report};
    std::vector<const char*> argv;
    for (const auto& a : args) argv.push_back(a.c_str());
    korvane_app::CommandLine cli;
    EXPECT_FALSE(cli.Parse(static_cast<int>(argv.size()), argv.data()).exitCode);
    testing::internal::CaptureStdout();
    EXPECT_EQ(korvane_app::GameRun::Run(cli, KORVANE_SOURCE_CONTENT_DIR), 0);
    testing::internal::GetCapturedStdout();
    std::ifstream in(report);
    nlohmann::json r = nlohmann::json::parse(in, nullptr, false);
    std::filesystem::remove_all(dataDir);
    return r;
}

TEST(ThemeStageRun, TheBotWinsTheFirstFightAndPassesTheRestOfEachTheme) {
    struct Case {
        const char* theme;
        int map;
    };
    for (const Case& c : {Case{"Grass", 0}, Case{"Sand", 1}, Case{"Water", 4}}) {
        SCOPED_TRACE(c.theme);
        for (int stage : {0, 1}) {
            const nlohmann::json r = RunStage(c.map, stage);
            ASSERT_TRUE(r.is_object());
            ASSERT_EQ(r["stages"].size(), 1u) << r["stages"].dump();
            const nlohmann::json& s = r["stages"][0];
            EXPECT_EQ(s["map"], c.map);
            EXPECT_EQ(s["stage"], stage);
            EXPECT_EQ(s["mode"], stage == 0 ? "Adventure" : "Rest");
            EXPECT_EQ(s["result"], "GameSuccess") << s.dump();
            if (stage == 0) {
                EXPECT_GE(s["sim_seconds"].get<double>(), 60.0) << "a fight lasts a minute at least";
                EXPECT_LE(s["sim_seconds"].get<double>(), 240.0) << "and four at most";
            }
            EXPECT_EQ(r["settings"]["Setting.GameStageIndex"], stage + 1) << "the next stage is stored";
            EXPECT_TRUE(r["errors"].empty()) << r["errors"].dump();
        }
    }
}

}  // namespace
