/*
 * Checks a writer that appends one JSON object per tracked event to a file. The fixture gives a
 * test its own folder under the temporary directory, and a fixed clock makes the time stamps
 * predictable. The tests track events, then read the file back as lines and compare them as text
 * or parsed JSON. The failure cases are a path that cannot be created, a line left half-written
 * and a write cut short by a size limit.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "packages/sdk/JsonlAnalytics.h"

namespace fs = std::filesystem;

namespace {

class AnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep tests that run at the same time out of each
        // other's folders.
        dir = fs::temp_directory_path() /
              ("korvane-analytics-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids are reused, so a folder left by an earlier run may have this very name.
        fs::remove_all(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // A last line without a newline is returned too, so an unfinished tail would show in the line
    // count.
    std::vector<std::string> Lines(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    // Each clock made here keeps its own t: the first call gives 1700000000123, the second
    // 1700000001123, and so on.
    pkg::JsonlAnalytics::Clock FixedClock() {
        return [t = std::int64_t{1700000000123}]() mutable {
            const auto now = t;
            t += 1000;
            return now;
        };
    }

    fs::path dir;
};

}  // namespace

TEST_F(AnalyticsTest, WritesOneExactJsonObjectPerLine) {
    const fs::path file = dir / "data" / "analytics.jsonl";  // folders are created
    {
        pkg::JsonlAnalytics analytics(file, FixedClock());
        ASSERT_TRUE(analytics.IsOpen());
        analytics.TrackEvent("AC_playtime", {{"custom", "content"}});
        analytics.TrackEvent("AC_firstPlay", {});
        // The keys are passed as z, a, and the byte 0xFF never occurs in valid UTF-8.
        analytics.TrackEvent("AC_say \"hi\"\n", {{"z", "last"}, {"a", "bad \xff byte"}});
    }
    const auto lines = Lines(file);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], R"({"event":"AC_playtime","values":{"custom":"content"},"time":1700000000123})");
    EXPECT_EQ(lines[1], R"({"event":"AC_firstPlay","values":{},"time":1700000001123})");
    // Escaped, keys in order, invalid UTF-8 replaced: still one parseable line.
    EXPECT_EQ(lines[2],
              "{\"event\":\"AC_say \\\"hi\\\"\\n\",\"values\":{\"a\":\"bad \xEF\xBF\xBD byte\",\"z\":\"last\"},"
              "\"time\":1700000002123}");
    const auto parsed = nlohmann::json::parse(lines[2]);
    EXPECT_EQ(parsed["event"], "AC_say \"hi\"\n");
    EXPECT_EQ(parsed["values"]["a"], "bad \xEF\xBF\xBD byte");
    EXPECT_EQ(parsed["values"].begin().key(), "a");
}

TEST_F(AnalyticsTest, LaterSessionsAppend) {
    const fs::path file = dir / "analytics.jsonl";
    // The temporary writer is destroyed at the end of the statement, so the next one opens a file
    // that is already closed.
    pkg::JsonlAnalytics(file, FixedClock()).TrackEvent("AC_StageEnter", {});
    pkg::JsonlAnalytics(file, FixedClock()).TrackEvent("AC_stagepass", {});
    const auto lines = Lines(file);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(nlohmann::json::parse(lines[0])["event"], "AC_StageEnter");
    EXPECT_EQ(nlohmann::json::parse(lines[1])["event"], "AC_stagepass");
}

TEST_F(AnalyticsTest, UnwritableFileDropsEventsQuietly) {
    fs::create_directories(dir);
    // A regular file in the folder's place makes the open fail for root as well, which removing
    // permissions would not.
    std::ofstream(dir / "blocker") << "a file where a folder should be";
    pkg::JsonlAnalytics analytics(dir / "blocker" / "analytics.jsonl");
    EXPECT_FALSE(analytics.IsOpen());
    analytics.TrackEvent("AC_playtime", {});
    EXPECT_FALSE(fs::exists(dir / "blocker" / "analytics.jsonl"));
}

TEST_F(AnalyticsTest, ALineLeftUnfinishedByACrashIsCutOffAtTheNextOpen) {
    fs::create_directories(dir);
    const fs::path file = dir / "analytics.jsonl";
    pkg::JsonlAnalytics(file, FixedClock()).TrackEvent("AC_StageEnter", {});
    std::ofstream(file, std::ios::app | std::ios::binary) << R"({"event":"AC_stagep)";
    pkg::JsonlAnalytics(file, FixedClock()).TrackEvent("AC_stagepass", {});
    const auto lines = Lines(file);
    // Without the cut, the new object would be glued to the fragment and the second line would not
    // parse.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(nlohmann::json::parse(lines[0])["event"], "AC_StageEnter");
    EXPECT_EQ(nlohmann::json::parse(lines[1])["event"], "AC_stagepass");
}

TEST_F(AnalyticsTest, ALineTheDiskHasNoRoomForIsTakenBackWhole) {
    fs::create_directories(dir);
    const fs::path file = dir / "analytics.jsonl";
    pkg::JsonlAnalytics analytics(file, FixedClock());
    analytics.TrackEvent("AC_StageEnter", {});
    // Read while the writer is still open, so the first line must have reached the file by now.
    const auto size = fs::file_size(file);
    // A file size limit stands in for a full disk: the write stops part-way through the line.
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    // The default action of SIGXFSZ ends the process; when it is ignored, the write fails with an
    // error instead.
    const auto oldSignal = signal(SIGXFSZ, SIG_IGN);
    rlimit tight = old;
    // Room for ten more bytes, far less than the next line needs. Just the soft limit changes, so
    // it can be raised again without privileges.
    tight.rlim_cur = size + 10;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tight), 0);
    analytics.TrackEvent("AC_stagepass", {{"stage", "3"}});
    // Restored before the checks, as the limit holds for any file this process writes.
    setrlimit(RLIMIT_FSIZE, &old);
    signal(SIGXFSZ, oldSignal);
    EXPECT_EQ(fs::file_size(file), size);
    // The same writer must still work after the failed write, and its next line must start cleanly
    // after the first.
    analytics.TrackEvent("AC_stagefail", {});
    const auto lines = Lines(file);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(nlohmann::json::parse(lines[1])["event"], "AC_stagefail");
}
