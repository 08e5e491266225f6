#include <gtest/gtest.h>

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
        dir = fs::temp_directory_path() /
              ("korvane-analytics-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    std::vector<std::string> Lines(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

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
    pkg::JsonlAnalytics(file, FixedClock()).TrackEvent("AC_StageEnter", {});
    pkg::JsonlAnalytics(file, FixedClock()).TrackEvent("AC_stagepass", {});
    const auto lines = Lines(file);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(nlohmann::json::parse(lines[0])["event"], "AC_StageEnter");
    EXPECT_EQ(nlohmann::json::parse(lines[1])["event"], "AC_stagepass");
}

TEST_F(AnalyticsTest, UnwritableFileDropsEventsQuietly) {
    fs::create_directories(dir);
    std::ofstream(dir / "blocker") << "a file where a folder should be";
    pkg::JsonlAnalytics analytics(dir / "blocker" / "analytics.jsonl");
    EXPECT_FALSE(analytics.IsOpen());
    analytics.TrackEvent("AC_playtime", {});
    EXPECT_FALSE(fs::exists(dir / "blocker" / "analytics.jsonl"));
}
