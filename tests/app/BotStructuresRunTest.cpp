// The bot and a stage's structures in the real game: from progress stored at Fight4 it waits in
// front of the hostage rooms until they open, clears the waves and leaves through the exit door,
// which is the only way that stage ends.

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

TEST(BotStructuresRun, TheBotRescuesAHostageAndLeavesFight4ThroughTheExitDoor) {
    const std::string dataDir = testing::TempDir() + "/korvane-bot-fight4-" + std::to_string(::getpid());
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir);
    {
        fw::SqliteSettingBackend store(dataDir + "/settings.db");
        std::string error;
        ASSERT_TRUE(store.Apply({{"Setting.GameStageIndex", fw::SettingValue{int32_t{6}}}}, error)) << error;
    }
    const std::string report = dataDir + "/report.json";
    const std::vector<std::string> args = {"korvane", "--headless", "--bot", "--stages", "1", "--max-seconds", "400",
                                           "--seed", "1", "--data-dir", dataDir, "--report", report};
    std::vector<const char*> argv;
    for (const auto& a : args) argv.push_back(a.c_str());
    korvane_app::CommandLine cli;
    ASSERT_FALSE(cli.Parse(static_cast<int>(argv.size()), argv.data()).exitCode);
    testing::internal::CaptureStdout();
    EXPECT_EQ(korvane_app::GameRun::Run(cli, KORVANE_SOURCE_CONTENT_DIR), 0);
    testing::internal::GetCapturedStdout();
    std::ifstream in(report);
    const nlohmann::json r = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(r.is_object());
    ASSERT_EQ(r["stages"].size(), 1u) << r["stages"].dump();
    const nlohmann::json& stage = r["stages"][0];
    EXPECT_EQ(stage["stage"], 6);
    EXPECT_EQ(stage["result"], "GameSuccess") << "the car drove into the open exit door";
    EXPECT_GT(stage["hostages"].get<int>(), 0) << "a rescued hostage got away before the stage ended";
    std::filesystem::remove_all(dataDir);
}

}  // namespace
