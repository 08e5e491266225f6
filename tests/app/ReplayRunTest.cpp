// A bot run recorded with --record and played back with --replay ends the same: the same
// frames and digest on the summary line and the same stage results in the report. Replay
// files that are not what they should be are refused naming the file, the line and why.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <nlohmann/json.hpp>

#include "app/ReplayFile.h"
#include "tests/support/GameRunner.h"

namespace {

namespace fsys = std::filesystem;

using testsupport::GameRunner;

class ReplayRunTest : public ::testing::Test {
protected:
    std::string File(const char* name) const { return (runner.Dir() / name).string(); }
    GameRunner runner{"replay"};
};

}  // namespace

TEST_F(ReplayRunTest, ABotRunReplaysToTheSameDigestAndStageResults) {
    // The second run starts from the first one's progress, so the recording carries settings.
    const auto first = runner.RunBinary({"--bot", "--stages", "1", "--seed", "4"});
    ASSERT_EQ(first.status, 0);
    const auto recorded = runner.RunBinary({"--bot", "--stages", "2", "--seed", "11", "--record", File("run.jsonl")});
    ASSERT_EQ(recorded.status, 0);
    ASSERT_EQ(recorded.Stages().size(), 2u);
    EXPECT_EQ(recorded.Stages()[0]["stage"], 1) << "went on from the first run";

    const fsys::path store = runner.Dir() / "settings.db";
    const auto storeTime = fsys::last_write_time(store);
    // Replayed on the same data dir: its store is neither read nor written.
    const auto replayed = runner.RunBinary({"--replay", File("run.jsonl")});
    ASSERT_EQ(replayed.status, 0);
    EXPECT_EQ(replayed.out, recorded.out) << "frames, seconds and digest";
    ASSERT_TRUE(replayed.report.is_object());
    // Everything of each stage but the memory the process happened to hold.
    auto stages = [](nlohmann::ordered_json j) {
        for (auto& stage : j) stage.erase("rss_mb");
        return j;
    };
    EXPECT_EQ(stages(replayed.Stages()), stages(recorded.Stages()));
    EXPECT_TRUE(replayed.Stages()[0].contains("live_objects"));
    EXPECT_EQ(replayed.report["seed"], 11);
    EXPECT_EQ(fsys::last_write_time(store), storeTime);

    // A recording cut short by a crash plays the frames it has.
    std::ifstream in(File("run.jsonl"));
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::ofstream(File("cut.jsonl")) << text.substr(0, text.size() / 2);
    const auto cut = runner.RunBinary({"--replay", File("cut.jsonl")});
    EXPECT_EQ(cut.status, 0);
    ASSERT_TRUE(cut.report.is_object());
    EXPECT_LT(cut.report["frames"].get<int>(), recorded.report["frames"].get<int>());
    EXPECT_GT(cut.report["frames"].get<int>(), 0);
}

TEST_F(ReplayRunTest, BadReplayFilesNameTheFileLineAndReason) {
    const std::string header = R"({"korvane_replay":1,"seed":1,"headless":true,"ads":"complete","settings":{}})";
    struct Case {
        std::string text;
        const char* where;
        const char* reason;
    };
    const Case cases[] = {
        {"", ":0:", "empty"},
        {"{}\n", ":1:", "not a korvane replay"},
        {R"({"korvane_replay":{"a":1}})" "\n", ":1:", "not a korvane replay"},
        {R"({"korvane_replay":1,"version":7,"seed":1,"headless":true,"ads":"complete","settings":{}})" "\n", ":1:",
         "version"},
        {"not json\n[0.1,[]]\n", ":1:", "not JSON"},
        {R"({"korvane_replay":1,"seed":-1,"headless":true,"ads":"complete","settings":{}})" "\n", ":1:", "seed"},
        {R"({"korvane_replay":1,"seed":1,"headless":true,"ads":"complete","settings":{"a":["int",1.5]}})" "\n", ":1:",
         "setting 'a'"},
        {header + "\n[0.1,[]]\n[1e300,[]]\n", ":3:", "length"},
        {header + "\n[-0.1,[]]\n", ":2:", "length"},
        {header + "\n[0.1,[[\"a\",\"Horizontal\",2]]]\n", ":2:", "input event"},
        {header + "\n[0.1,[[\"k\",100000,true]]]\n", ":2:", "input event"},
        {header + "\n[0.1,[[\"p\",0,\"hovering\",1,2]]]\n", ":2:", "input event"},
        {header + "\n[0.1,[[\"s\",0,960]]]\n", ":2:", "screen size"},
        {header + "\n{\"frame\":1}\n[0.1,[]]\n", ":2:", "a frame is not"},
        {header + "\nnot json\n[0.1,[]]\n", ":2:", "not JSON"},
    };
    for (const Case& c : cases) {
        const fsys::path file = File("bad.jsonl");
        std::ofstream(file, std::ios::trunc) << c.text;
        std::string error;
        EXPECT_FALSE(korvane_app::ReplayFile::Read(file, error)) << c.text;
        EXPECT_NE(error.find(file.string() + c.where), std::string::npos) << c.text << " -> " << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.text << " -> " << error;
    }
    // Only a last line without its newline may be unfinished.
    std::ofstream(File("cut.jsonl"), std::ios::trunc) << header << "\n[0.1,[]]\n[0.1,[[\"a\"";
    std::string error;
    const auto cut = korvane_app::ReplayFile::Read(File("cut.jsonl"), error);
    ASSERT_TRUE(cut) << error;
    EXPECT_TRUE(cut->truncated);
    EXPECT_EQ(cut->frames.size(), 1u);
    EXPECT_FALSE(korvane_app::ReplayFile::Read(File("missing.jsonl"), error));
    EXPECT_NE(error.find("cannot be opened"), std::string::npos);
}
