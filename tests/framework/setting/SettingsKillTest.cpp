#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include "framework/setting/SqliteSettingBackend.h"
#include "tests/framework/setting/SettingsState.h"

namespace fs = std::filesystem;

// A child saves in a loop and is SIGKILLed at random moments; every time, the store must open
// without being taken for damaged and hold one whole saved state, never older than before.
TEST(SettingsKill, EveryKillLeavesTheLastSavedStateWhole) {
    const fs::path dir = fs::temp_directory_path() / ("korvane-settings-kill-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::mt19937 rng(12345);
    std::uniform_int_distribution<int> delayMs(2, 40);

    int lastCounter = 0;
    int progressed = 0;
    for (int round = 0; round < 50; ++round) {
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(ready[0]);
            const std::string fd = std::to_string(ready[1]);
            execl(KORVANE_SETTINGS_KILL_CHILD, KORVANE_SETTINGS_KILL_CHILD, dir.c_str(), fd.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        close(ready[1]);
        // Every other round is killed at once, maybe before the first save; the rest after it.
        if (round % 2 == 1) {
            pollfd wait{ready[0], POLLIN, 0};
            ASSERT_EQ(poll(&wait, 1, 60'000), 1) << "round " << round << ": the child never saved";
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(rng)));
        kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        close(ready[0]);  // only now: a child writing to a closed pipe would die of SIGPIPE instead
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself (status " << status << ") in round " << round;

        auto backend = std::make_unique<fw::SqliteSettingBackend>(dir / "settings.db");
        ASSERT_TRUE(backend->DamagedPath().empty()) << "round " << round << ": store taken for damaged";
        ASSERT_FALSE(backend->IsReadOnly()) << "round " << round;
        fw::SettingStore store(std::move(backend));
        const std::string problem = settingstest::CheckState(store);
        ASSERT_TRUE(problem.empty()) << "round " << round << ": " << problem;
        const int counter = store.GetInt("counter");
        ASSERT_GE(counter, lastCounter) << "round " << round << ": a saved state was lost";
        progressed += counter > lastCounter ? 1 : 0;
        lastCounter = counter;
    }
    for (const auto& entry : fs::directory_iterator(dir))
        EXPECT_EQ(entry.path().filename().string().find("damaged"), std::string::npos) << entry.path();
    // The kills must have landed while saves were going on, not only before the first one.
    EXPECT_GT(progressed, 10);
    fs::remove_all(dir);
}
