// A chained bot run of many stages in one process must not grow. At the menu step before each
// stage only what outlives stages is alive; the objects in use then ("live_objects") and the
// resident memory must stay flat: the mean of the last ten stages within 5 % of the mean of
// stages 10-20 (a run of fewer than 30 stages: its last quarter against the quarter before).
// Objects kept for reuse and loaded content are printed beside them: they follow what
// the stages held, not leaks. KORVANE_SOAK_STAGES sets the stages (tools/soak.sh runs 100 under
// the sanitizers) and KORVANE_SOAK_WALL_SECONDS how long the run may take (default 120) before
// SIGTERM ends it with its report, so a slow build checks the stages it got to.

#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>
#include <vector>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

namespace {

namespace fsys = std::filesystem;

int EnvInt(const char* name, int fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::atoi(text) : fallback;
}

}  // namespace

extern char** environ;

TEST(SoakRun, ObjectsInUseAndMemoryStayFlatOverChainedStages) {
    const int stages = EnvInt("KORVANE_SOAK_STAGES", 10);
    const fsys::path dir = fsys::path(testing::TempDir()) / ("korvane-soak-" + std::to_string(getpid()));
    fsys::remove_all(dir);
    fsys::create_directories(dir);
    // Freed memory the address sanitizer holds back would read as growth.
    const char* asan = std::getenv("ASAN_OPTIONS");
    const std::string asanOptions = std::string(asan ? asan : "") + (asan && *asan ? ":" : "") + "quarantine_size_mb=8";
    setenv("ASAN_OPTIONS", asanOptions.c_str(), 1);
    std::vector<std::string> args = {KORVANE_BINARY, "--headless", "--bot", "--seed", "2", "--stages",
                                     std::to_string(stages), "--data-dir", (dir / "data").string(), "--report",
                                     (dir / "r.json").string(), "--log-level", "error"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ);
    if (asan) setenv("ASAN_OPTIONS", asan, 1);
    else unsetenv("ASAN_OPTIONS");
    ASSERT_EQ(spawned, 0);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(EnvInt("KORVANE_SOAK_WALL_SECONDS", 120));
    int status = 0;
    bool stopped = false;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (!stopped && std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGTERM);  // ends the frame, writes the report
            stopped = true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    std::ifstream in(dir / "r.json");
    const auto report = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(report.is_object());
    EXPECT_TRUE(report["errors"].empty()) << report["errors"].dump();
    const auto& results = report["stages"];
    if (results.size() < static_cast<std::size_t>(stages))
        std::printf("soak: only %zu of %d stages ended in the time given\n", results.size(), stages);

    const std::size_t n = results.size();
    ASSERT_GE(n, 4u) << "a chained run gets through a few stages at least";
    for (std::size_t i = 0; i < n; ++i) {
        const auto& s = results[i];
        std::printf("soak: stage %zu: chapter %d stage %d %s: %ld live, %ld pooled, %ld asset objects, %.1f MiB\n", i + 1,
                    s["chapter"].get<int>(), s["stage"].get<int>(), s["result"].get<std::string>().c_str(),
                    s["live_objects"].get<long>(), s["pooled_objects"].get<long>(), s["asset_objects"].get<long>(),
                    s["rss_mb"].get<double>());
        EXPECT_GT(s["live_objects"].get<long>(), 0);
        EXPECT_GT(s["rss_mb"].get<double>(), 0.0);
    }
    // 1-based stage ranges, both ends included. A shorter run fills its caches through the
    // first chapter, so it compares its last quarter with the quarter before.
    const bool longRun = n >= 30;
    const std::size_t baseFrom = longRun ? 10 : n / 2 + 1, baseTo = longRun ? 20 : n * 3 / 4,
                      tailFrom = longRun ? n - 9 : n * 3 / 4 + 1;
    auto mean = [&](const char* field, std::size_t from, std::size_t to) {
        double sum = 0;
        for (std::size_t i = from; i <= to; ++i) sum += results[i - 1][field].get<double>();
        return sum / static_cast<double>(to - from + 1);
    };
    const struct {
        const char* field;
        bool bounded;  // the others are printed only
    } measures[] = {{"live_objects", true}, {"rss_mb", true}, {"pooled_objects", false}, {"asset_objects", false}};
    for (const auto& [field, bounded] : measures) {
        const double base = mean(field, baseFrom, baseTo), tail = mean(field, tailFrom, n);
        std::printf("soak: %s: stages %zu-%zu mean %.1f, stages %zu-%zu mean %.1f (%+.1f %%)\n", field, baseFrom, baseTo,
                    base, tailFrom, n, tail, (tail / base - 1.0) * 100.0);
        if (bounded) {
            EXPECT_LE(tail, base * 1.05) << field << " grew";
        }
    }
    if (!testing::Test::HasFailure()) fsys::remove_all(dir);
}
