// Two complete headless runs of the game one after the other in one process, with nothing
// torn down between them by hand: each starts from its own world and both reach the menu
// with the same report.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/GameRunner.h"

namespace {

nlohmann::ordered_json RunOnce(const std::string& name) {
    testsupport::GameRunner runner(name);
    const auto run = runner.Run({"--max-frames", "240", "--seed", "7"});
    EXPECT_EQ(run.status, 0);
    auto json = run.report;
    // The members that follow the wall clock: the run's length, its frame times and the first
    // sign-in time.
    if (json.is_object()) {
        for (const char* key : {"wall_seconds", "frame_ms_p50", "frame_ms_p99"}) json.erase(key);
        if (json.contains("settings")) json["settings"].erase("PlayerFirstSigninTime");
    }
    return json;
}

TEST(TwoRuns, OneAfterTheOtherReachTheMenuWithIdenticalReports) {
    const auto first = RunOnce("two-runs-first");
    const auto second = RunOnce("two-runs-second");
    ASSERT_TRUE(first.is_object());
    ASSERT_TRUE(second.is_object());
    const std::vector<std::string> procedures = first["procedures"];
    ASSERT_GE(procedures.size(), 6u);
    EXPECT_EQ(procedures[5], "ProcedureMenu") << "the first run reached the menu";
    EXPECT_EQ(first["tables"].size(), 15u);
    EXPECT_EQ(first["errors"], nlohmann::ordered_json::array());
    EXPECT_EQ(second, first);
}

}  // namespace
