// The real executable, stopped by SIGTERM or SIGINT: it ends the frame it is in, writes its
// whole report and exits 0, headless and windowed alike.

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
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <algorithm>

#include <nlohmann/json.hpp>

#include "tests/engine/render/XvfbDisplay.h"

// Each test starts KORVANE_BINARY as a child process, waits for text in its log, sends it a signal
// and gathers the exit status, stderr and parsed JSON report in a Stopped, which ExpectACleanStop
// then checks. The child inherits this process's environment, so the windowed test sets up its
// display before the spawn. A run's files share one temp directory named after the run and this
// process's id; it is emptied before the start and removed once the results have been read.
extern char** environ;

namespace {

namespace fsys = std::filesystem;
using namespace std::chrono_literals;

// A file that cannot be opened reads as empty text, so the wait for the log can poll before the
// child has created it.
std::string ReadText(const fsys::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct Stopped {
    bool exited = false;
    int status = -1;
    std::string err;
    nlohmann::json report;
};

// Starts korvane, waits until its run has begun (the log's start line) and a little more so
// frames are running, sends `signal` and waits for the exit.
Stopped RunAndStop(const std::string& name, std::vector<std::string> args, int signal) {
    const fsys::path dir = fsys::path(testing::TempDir()) / ("korvane-stop-" + name + "-" + std::to_string(getpid()));
    fsys::remove_all(dir);
    fsys::create_directories(dir);
    args.insert(args.begin(), KORVANE_BINARY);
    args.insert(args.end(), {"--data-dir", dir.string(), "--report", (dir / "report.json").string()});
    // posix_spawn takes a null-terminated array of writable strings. The pointers lead into the
    // strings of args, so args must not change from here until the spawn.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, (dir / "out.txt").c_str(), O_WRONLY | O_CREAT, 0644);
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, (dir / "err.txt").c_str(), O_WRONLY | O_CREAT, 0644);
    pid_t pid = 0;
    Stopped result;
    const int spawned = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    if (spawned != 0) {
        ADD_FAILURE() << "cannot start " << argv[0];
        return result;
    }
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    // A windowed run has begun its frames once its window is open (the boot comes before).
    const bool windowed = std::find(args.begin(), args.end(), "--headless") == args.end();
    const char* begun = windowed ? "OpenGL" : "run started";
    while (ReadText(dir / "korvane.log").find(begun) == std::string::npos &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(20ms);
    std::this_thread::sleep_for(500ms);
    kill(pid, signal);

    int status = 0;
    // With WNOHANG, waitpid returns 0 while the child still runs, which lets the loop watch the
    // clock. After SIGKILL the blocking waitpid reaps the child, so no zombie is left.
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            ADD_FAILURE() << name << ": no exit within a minute of the signal";
            return result;
        }
        std::this_thread::sleep_for(20ms);
    }
    result.exited = WIFEXITED(status);
    // A child killed by a signal gets the shell's form of status: SIGTERM is 15, so it reads 143,
    // and exited stays false.
    result.status = result.exited ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    result.err = ReadText(dir / "err.txt");
    // With exceptions off, a missing or cut-off report parses to a discarded value instead of
    // throwing, and is_object() in ExpectACleanStop catches it. This must come before the
    // directory is removed.
    result.report = nlohmann::json::parse(ReadText(dir / "report.json"), nullptr, false);
    fsys::remove_all(dir);
    return result;
}

void ExpectACleanStop(const Stopped& stopped, const char* signalName) {
    EXPECT_TRUE(stopped.exited) << stopped.err;
    EXPECT_EQ(stopped.status, 0) << stopped.err;
    EXPECT_NE(stopped.err.find(std::string("stopped by ") + signalName), std::string::npos) << stopped.err;
    ASSERT_TRUE(stopped.report.is_object()) << "a whole report: " << stopped.err;
    EXPECT_GT(stopped.report["frames"].get<int>(), 0);
    EXPECT_GT(stopped.report["sim_seconds"].get<double>(), 0.0);
    EXPECT_EQ(stopped.report["procedures"][0], "ProcedureLaunch");
    EXPECT_TRUE(stopped.report.contains("warnings"));
}

}  // namespace

TEST(StopSignal, EndsAHeadlessRunWithItsReport) {
    const std::pair<int, const char*> signals[] = {{SIGTERM, "SIGTERM"}, {SIGINT, "SIGINT"}};
    for (const auto& [signal, name] : signals) {
        SCOPED_TRACE(name);
        ExpectACleanStop(RunAndStop(std::string("headless-") + name, {"--headless"}, signal), name);
    }
}

TEST(StopSignal, EndsAWindowedRunWithItsReport) {
    std::string why;
    if (!testsupport::XvfbDisplay::Ensure(why)) GTEST_SKIP() << "no display: " << why;
    ExpectACleanStop(RunAndStop("windowed", {}, SIGTERM), "SIGTERM");
}
