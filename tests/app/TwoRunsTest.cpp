// Two complete headless runs of the game one after the other in one process, with nothing
// torn down between them by hand: each starts from its own world and both reach the menu
// with the same report.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/CommandLine.h"
#include "app/GameRun.h"

namespace {

namespace fsys = std::filesystem;

nlohmann::ordered_json RunOnce(const fsys::path& dir) {
    fsys::remove_all(dir);
    const std::string report = (dir / "report.json").string();
    const std::vector<std::string> args = {"korvane", "--headless", "--max-frames", "240", "--seed", "7",
                                           "--data-dir", dir.string(), "--report", report};
    std::vector<const char*> argv;
    for (const auto& a : args) argv.push_back(a.c_str());
    korvane_app::CommandLine cli;
    const auto outcome = cli.Parse(static_cast<int>(argv.size()), argv.data());
    EXPECT_FALSE(outcome.exitCode) << outcome.output;
    EXPECT_EQ(korvane_app::GameRun::Run(cli, KORVANE_SOURCE_CONTENT_DIR), 0);
    std::ifstream in(report);
    auto json = nlohmann::ordered_json::parse(in, nullptr, false);
    // The members that follow the wall clock: the run's length, its frame times and the first
    // sign-in time.
    if (json.is_object()) {
        for (const char* key : {"wall_seconds", "frame_ms_p50", "frame_ms_p99"}) json.erase(key);
        if (json.contains("settings")) json["settings"].erase("PlayerFirstSigninTime");
    }
    return json;
}

TEST(TwoRuns, OneAfterTheOtherReachTheMenuWithIdenticalReports) {
    // Per process and per test: other builds of the project may run this suite at the same time.
    const fsys::path base = fsys::path(testing::TempDir()) / ("korvane-two-runs-" + std::to_string(::getpid()));
    const auto first = RunOnce(base / "first");
    const auto second = RunOnce(base / "second");
    ASSERT_TRUE(first.is_object());
    ASSERT_TRUE(second.is_object());
    const std::vector<std::string> procedures = first["procedures"];
    ASSERT_GE(procedures.size(), 6u);
    EXPECT_EQ(procedures[5], "ProcedureMenu") << "the first run reached the menu";
    EXPECT_EQ(first["tables"].size(), 15u);
    EXPECT_EQ(first["errors"], nlohmann::ordered_json::array());
    EXPECT_EQ(second, first);
    fsys::remove_all(base);
}

}  // namespace
