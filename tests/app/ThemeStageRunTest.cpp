// The bot on one fight and one rest of each theme (Grass, Sand, Water), each started from stored
// progress at that stage: the fight is won in a minute to four of simulated time, the rest stop
// passes, and the next stage is stored. A whole run through the eleven chapters is
// tools/bot-chapters.sh.

#include <gtest/gtest.h>

#include <string>

#include "tests/support/GameRunner.h"

namespace {

using testsupport::GameRunner;

// A run of one stage of `map` from a data dir whose store says the player stands at `stage`.
GameRunner::Result RunStage(int map, int stage) {
    GameRunner runner("theme-" + std::to_string(map) + "-" + std::to_string(stage));
    runner.Store({{"Setting.GameMapIndex", map}, {"Setting.GameChapterIndex", map}, {"Setting.GameStageIndex", stage},
                  {"First_Play", true}});
    auto run = runner.Run({"--bot", "--stages", "1", "--max-seconds", "400", "--seed", "1"});
    EXPECT_EQ(run.status, 0);
    return run;
}

TEST(ThemeStageRun, TheBotWinsTheFirstFightAndPassesTheRestOfEachTheme) {
    struct Case {
        const char* theme;
        int map;
    };
    for (const Case& c : {Case{"Grass", 0}, Case{"Sand", 1}, Case{"Water", 4}}) {
        SCOPED_TRACE(c.theme);
        for (int stage : {0, 1}) {
            const auto run = RunStage(c.map, stage);
            const auto& r = run.report;
            ASSERT_EQ(run.Stages().size(), 1u) << run.Stages().dump();
            const auto& s = run.Stages()[0];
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
