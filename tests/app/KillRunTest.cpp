// The real executable with the bot, killed with SIGKILL at random moments and restarted on the
// same data dir, round after round. After every round the settings store must open whole (no
// damaged file moved aside), its progress must be one the stage-end rules can produce from the
// progress before the round, and a run that got to its stage result must have played the
// stage the store pointed at.
//
// KORVANE_KILL_ROUNDS sets the number of rounds (tools/kill-test.sh passes its count here) and
// KORVANE_KILL_SEED the random seed (printed, so that a failing sequence can be run again).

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
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/setting/SqliteSettingBackend.h"
#include "game/progress/GameProgress.h"
#include "game/progress/ProgressKeys.h"

extern char** environ;

namespace {

namespace fsys = std::filesystem;
using namespace std::chrono_literals;
using Korvane::ProgressKeys;

int EnvInt(const char* name, int fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::atoi(text) : fallback;
}

struct Progress {
    int map = 0, chapter = 0, stage = 0;
    float money = 0;
    int purchases = 0;  // upgrade levels plus cars bought: only ever grows

    bool SamePlace(const Progress& o) const { return map == o.map && chapter == o.chapter && stage == o.stage; }
    std::string Text() const {
        std::ostringstream out;
        out << "map " << map << " chapter " << chapter << " stage " << stage << " money " << money << " purchases "
            << purchases;
        return out.str();
    }
};

// Where the stage-end rules lead from `p` with `result`.
Progress After(Progress p, const std::string& result) {
    if (result == "GameFail") {
        p.stage = 0;
    } else if (p.stage + 1 >= Korvane::GameProgress::StagesPerChapter) {
        p.stage = 0;
        ++p.map;
        ++p.chapter;
    } else {
        ++p.stage;
    }
    return p;
}

// Opens the store the way the game does; a store that does not open whole fails the test.
std::optional<Progress> ReadStore(const fsys::path& dir) {
    fw::SqliteSettingBackend store(dir / "settings.db");
    EXPECT_TRUE(store.DamagedPath().empty()) << "the store was damaged and moved aside to " << store.DamagedPath();
    EXPECT_FALSE(store.IsReadOnly()) << "the store could not be opened for writing";
    if (!store.DamagedPath().empty() || store.IsReadOnly()) return std::nullopt;
    const auto values = store.LoadAll();
    auto get = [&](std::string_view key, auto fallback) {
        const auto it = values.find(key);
        if (it == values.end()) return fallback;
        const auto* v = std::get_if<decltype(fallback)>(&it->second);
        EXPECT_TRUE(v) << key << " has another type";
        return v ? *v : fallback;
    };
    Progress p;
    p.map = get(ProgressKeys::GameMapIndex.name, 0);
    p.chapter = get(ProgressKeys::GameChapterIndex.name, 0);
    p.stage = get(ProgressKeys::GameStageIndex.name, 0);
    p.money = get(ProgressKeys::PlayerMoney.name, 0.f);
    for (const auto& key : {ProgressKeys::CurPlayerHpUpLevel, ProgressKeys::CurPlayerReloadSpeedUpLevel,
                            ProgressKeys::CurPlayerAtkUpLevel})
        p.purchases += get(key.name, 0);
    for (const auto& [key, value] : values)
        if (key.starts_with(ProgressKeys::CarIsAlreadyBought.prefix) && std::get_if<bool>(&value) &&
            std::get<bool>(value))
            ++p.purchases;
    return p;
}

struct Round {
    bool finished = false;  // exited by itself before the kill
    int status = 0;
};

Round RunAndKill(const fsys::path& dir, const fsys::path& report, std::chrono::milliseconds killAfter, int seed) {
    std::vector<std::string> args = {KORVANE_BINARY, "--headless", "--bot",        "--stages",         "1",
                                     "--seed",       std::to_string(seed), "--data-dir", dir.string(), "--report",
                                     report.string(), "--log-level", "error"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, (dir / "err.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    Round round;
    if (spawned != 0) {
        ADD_FAILURE() << "cannot start " << argv[0];
        round.status = -1;
        return round;
    }
    const auto deadline = std::chrono::steady_clock::now() + killAfter;
    int status = 0;
    pid_t done = 0;
    while ((done = waitpid(pid, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(2ms);
    if (done == 0) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        // It may have exited by itself between the last look and the kill.
        round.finished = WIFEXITED(status);
    } else {
        round.finished = true;
    }
    round.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return round;
}

std::string ReadText(const fsys::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

TEST(KillRun, TheStoreSurvivesSigkillAtAnyMomentAndPlayGoesOn) {
    const int rounds = EnvInt("KORVANE_KILL_ROUNDS", 200);
    const unsigned seed = static_cast<unsigned>(EnvInt("KORVANE_KILL_SEED", static_cast<int>(std::random_device{}() & 0x7fffffff)));
    std::printf("kill test: %d rounds, KORVANE_KILL_SEED=%u\n", rounds, seed);
    std::mt19937 random(seed);
    // Most kills come early and often (the launch, the garage and the stage start write the
    // store too); one round in ten runs long enough to reach a stage result now and then, and
    // one in 25 is left to end by itself (on a busy machine a stage can take longer than any
    // random kill), so that play is seen going on from the stored progress.
    std::uniform_int_distribution<int> early(20, 400), late(400, 4000);
    std::uniform_int_distribution<int> pick(0, 9);

    const fsys::path dir = fsys::path(testing::TempDir()) / ("korvane-kill-" + std::to_string(getpid()));
    fsys::remove_all(dir);
    fsys::create_directories(dir);
    const fsys::path report = dir / "report.json";

    Progress before;
    int finished = 0, results = 0, moved = 0;
    for (int i = 0; i < rounds; ++i) {
        const bool toTheEnd = i % 25 == 24;
        const auto killAfter = std::chrono::milliseconds(toTheEnd ? 120000 : pick(random) == 0 ? late(random) : early(random));
        fsys::remove(report);
        const Round round = RunAndKill(dir, report, killAfter, i + 1);
        SCOPED_TRACE("round " + std::to_string(i + 1) + ", killed after " + std::to_string(killAfter.count()) +
                     " ms, progress before: " + before.Text());
        if (round.finished) {
            ++finished;
            ASSERT_EQ(round.status, 0) << ReadText(dir / "err.txt");
        }
        EXPECT_TRUE(round.finished || !toTheEnd) << "a run of one stage did not end in two minutes";
        // Only whole reports ever carry the name, killed or not.
        nlohmann::json stages;
        if (fsys::exists(report)) {
            const auto parsed = nlohmann::json::parse(ReadText(report), nullptr, false);
            ASSERT_TRUE(parsed.is_object()) << "a half-written report";
            stages = parsed["stages"];
        } else {
            EXPECT_FALSE(round.finished) << "a finished run without its report";
        }

        const auto after = ReadStore(dir);
        ASSERT_TRUE(after) << ReadText(dir / "err.txt");
        SCOPED_TRACE("progress after: " + after->Text());
        EXPECT_GE(after->purchases, before.purchases);
        if (after->money < before.money - 0.5f) {
            EXPECT_GT(after->purchases, before.purchases) << "money dropped without a purchase";
        }

        if (stages.is_array() && !stages.empty()) {
            ASSERT_EQ(stages.size(), 1u);
            const auto& stage = stages[0];
            ++results;
            // The run went on from the stored progress...
            EXPECT_EQ(stage["map"], before.map);
            EXPECT_EQ(stage["chapter"], before.chapter);
            EXPECT_EQ(stage["stage"], before.stage);
            // ...and stored where its result leads.
            const Progress expected = After(before, stage["result"].get<std::string>());
            EXPECT_TRUE(after->SamePlace(expected)) << "expected " << expected.Text();
            EXPECT_NEAR(after->money, stage["money_after"].get<double>(), 0.5);
        } else {
            // Killed before, during or after its one stage result: either nothing of the result
            // is stored, or all of the stage position is.
            const bool same = after->SamePlace(before);
            const bool won = after->SamePlace(After(before, "GameSuccess"));
            const bool failed = after->SamePlace(After(before, "GameFail"));
            EXPECT_TRUE(same || won || failed) << "a position no stage result leads to";
            if (!same) ++moved;
        }
        if (testing::Test::HasFailure()) break;
        before = *after;
    }
    if (testing::Test::HasFailure()) return;  // the data dir stays for a look
    std::printf("kill test: %d rounds, %d exited by themselves, %d ran to their stage result, %d killed after a "
                "stored result; 0 damaged or inconsistent stores; last progress %s\n",
                rounds, finished, results, moved, before.Text().c_str());
    fsys::remove_all(dir);
}
