// The whole game played by the bot in the real executable, from a fresh data dir: every stage of
// the eleven chapters (99) is won, each fight lasts a minute to four of game time, and after the
// last chapter the stored map and chapter indices stand at 11, which reads as map 5, where the
// game goes on with its first stage. tools/bot-chapters.sh makes the same run by hand.
// KORVANE_WORLD_WALL_SECONDS sets how long the run may take (default 600) before SIGTERM ends it
// with its report; the stages it did not reach then fail the test.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#if defined(__SANITIZE_ADDRESS__)
#define KORVANE_WORLD_RUN_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KORVANE_WORLD_RUN_SANITIZED 1
#endif
#endif

extern char** environ;

namespace {

namespace fsys = std::filesystem;

constexpr int kWorldStages = 11 * 9;  // eleven chapters of nine stages

int EnvInt(const char* name, int fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::atoi(text) : fallback;
}

// Runs the executable with `args` (its output to the dir's out.txt); SIGTERM after `wallSeconds`
// still lets it write its report. Returns the wait status.
int RunBinary(const std::vector<std::string>& args, const fsys::path& out, int wallSeconds) {
    std::vector<std::string> owned = args;
    std::vector<char*> argv;
    for (auto& a : owned) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(wallSeconds);
    int status = 0;
    bool stopped = false;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (!stopped && std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGTERM);  // ends the frame and writes the report
            stopped = true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return status;
}

std::string Describe(std::size_t index, const nlohmann::json& s) {
    return "stage result " + std::to_string(index + 1) + " (map " + std::to_string(s.value("map", -1)) + ", stage " +
           std::to_string(s.value("stage", -1)) + ", " + s.value("mode", std::string("?")) + ")";
}

TEST(WorldRun, TheBotWinsEveryStageOfTheElevenChaptersAndTheGameGoesOnAfterTheWrap) {
#ifdef KORVANE_WORLD_RUN_SANITIZED
    GTEST_SKIP() << "the 100-stage run takes well over ten minutes under the sanitizers; "
                    "BotRun covers the first chapter there and tools/bot-chapters.sh runs the whole game";
#endif
    const fsys::path dir = fsys::path(testing::TempDir()) / ("korvane-world-" + std::to_string(getpid()));
    fsys::remove_all(dir);
    fsys::create_directories(dir);
    const fsys::path report = dir / "r.json";
    const int status = RunBinary({KORVANE_BINARY, "--headless", "--bot", "--stages", std::to_string(kWorldStages + 1),
                                  "--max-seconds", "15000", "--data-dir", (dir / "data").string(), "--report",
                                  report.string(), "--log-level", "error"},
                                 dir / "out.txt", EnvInt("KORVANE_WORLD_WALL_SECONDS", 600));
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status << "; see " << dir / "out.txt";
    std::ifstream in(report);
    const auto r = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(r.is_object()) << "no report at " << report;
    EXPECT_TRUE(r["errors"].empty()) << r["errors"].dump();
    const auto& stages = r["stages"];

    for (std::size_t i = 0; i < stages.size() && i < kWorldStages; ++i) {
        const auto& s = stages[i];
        EXPECT_EQ(s["result"], "GameSuccess") << Describe(i, s) << " ended " << s["result"] << " after "
                                              << s["sim_seconds"] << " s";
        if (s["mode"] == "Adventure") {
            const double seconds = s["sim_seconds"].get<double>();
            EXPECT_TRUE(seconds >= 60.0 && seconds <= 240.0)
                << Describe(i, s) << ": a fight of " << seconds << " s, not between 60 and 240";
        }
    }
    ASSERT_EQ(stages.size(), static_cast<std::size_t>(kWorldStages + 1))
        << "only " << stages.size() << " of " << kWorldStages + 1 << " stages ended (wall time "
        << r["wall_seconds"] << " s, game time " << r["sim_seconds"] << " s)";

    // Eleven chapters on, the stored indices are 11, read as map 5: its first fight comes next
    // (the report names a stage by its stored map index).
    const auto& next = stages[kWorldStages];
    EXPECT_TRUE(next["map"] == 11 || next["map"] == 5) << Describe(kWorldStages, next);
    EXPECT_EQ(next["stage"], 0) << Describe(kWorldStages, next);
    EXPECT_EQ(next["mode"], "Adventure") << Describe(kWorldStages, next);
    EXPECT_EQ(r["settings"]["Setting.GameMapIndex"], 11);
    EXPECT_EQ(r["settings"]["Setting.GameChapterIndex"], 11);
    if (!testing::Test::HasFailure()) fsys::remove_all(dir);
}

}  // namespace
