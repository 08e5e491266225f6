// A chained bot run of many stages in one process must not grow: each stage that comes round
// again ends with as many engine objects alive (within 5 %) and no more resident memory (within
// 5 % and a few MiB of allocator slack) as the first time it ended. KORVANE_SOAK_STAGES sets the
// stages (tools/soak.sh runs 100 under the sanitizers) and KORVANE_SOAK_WALL_SECONDS how long
// the run may take (default 120) before SIGTERM ends it with its report, so a slow build checks
// the stages it got to; the figures are printed.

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
#include <map>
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

TEST(SoakRun, StagesThatComeRoundAgainEndWithTheSameObjectsAndMemory) {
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
    ASSERT_GE(results.size(), 2u) << "a chained run gets through a few stages at least";
    if (results.size() < static_cast<std::size_t>(stages))
        std::printf("soak: only %zu of %d stages ended in the time given\n", results.size(), stages);

    struct First {
        long objects;
        double rss;
        std::size_t at;
    };
    std::map<std::string, First> first;  // by map and stage; a map's rest stops share one scene
    int compared = 0;
    for (std::size_t i = 0; i < results.size(); ++i) {
        const auto& s = results[i];
        const long objects = s["live_objects"].get<long>();
        const double rss = s["rss_mb"].get<double>();
        std::printf("soak: stage result %zu: chapter %d stage %d %s: %ld objects, %.1f MiB\n", i + 1,
                    s["chapter"].get<int>(), s["stage"].get<int>(), s["result"].get<std::string>().c_str(), objects, rss);
        EXPECT_GT(objects, 0);
        EXPECT_GT(rss, 0.0);
        const std::string key = std::to_string(s["map"].get<int>()) + "/" +
                                (s["mode"] == "Rest" ? std::string("rest") : std::to_string(s["stage"].get<int>()));
        const auto [it, isFirst] = first.try_emplace(key, First{objects, rss, i + 1});
        if (isFirst) continue;
        ++compared;
        SCOPED_TRACE("stage " + key + " at result " + std::to_string(i + 1) + " against result " +
                     std::to_string(it->second.at));
        EXPECT_LE(objects, it->second.objects * 105 / 100 + 5);
        EXPECT_LE(rss, it->second.rss * 1.05 + 8.0);
    }
    std::printf("soak: %zu stage results, %d compared with an earlier end of the same stage\n", results.size(), compared);
    if (!testing::Test::HasFailure()) fsys::remove_all(dir);
}
