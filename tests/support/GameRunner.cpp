/*
 * Runs the game with a private data directory and collects what it leaves behind. Command builds
 * the arguments that both ways of running share; Run calls the game in this process and captures
 * stdout, while RunBinary reads it through a pipe. Both delete the old report first and read the
 * new one last, and the Result methods then look things up in the report or the summary line.
 */
#include "tests/support/GameRunner.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "app/CommandLine.h"
#include "app/GameRun.h"
#include "framework/setting/SqliteSettingBackend.h"

namespace testsupport {

namespace fsys = std::filesystem;

// The shared empty array lets this return a reference even without a report. The key is checked
// first because a const lookup must not miss.
const nlohmann::ordered_json& GameRunner::Result::Stages() const {
    static const nlohmann::ordered_json none = nlohmann::ordered_json::array();
    return report.is_object() && report.contains("stages") ? report["stages"] : none;
}

bool GameRunner::Result::Sent(std::string_view event) const {
    if (!report.is_object() || !report.contains("analytics")) return false;
    const auto& events = report["analytics"];
    return std::find(events.begin(), events.end(), event) != events.end();
}

// Splits each word at its first '=', so "path=a=b" gives "a=b" for "path". The first match wins.
std::string GameRunner::Result::Summary(std::string_view key) const {
    // The line "frames=… seconds=… digest=…" and what the fixture adds, each a key=value word.
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        if (!line.starts_with("frames=")) continue;
        std::istringstream words(line);
        for (std::string word; words >> word;) {
            const auto eq = word.find('=');
            if (eq != std::string::npos && std::string_view(word).substr(0, eq) == key) return word.substr(eq + 1);
        }
    }
    return {};
}

// Accepts digits only: "12" gives 12, while "0.5", "-3" and a missing key give -1.
int GameRunner::Result::Count(std::string_view key) const {
    const std::string value = Summary(key);
    if (value.empty() || !std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return -1;
    return std::stoi(value);
}

GameRunner::GameRunner(const std::string& name)
    : m_dir(fsys::path(testing::TempDir()) / ("korvane-" + name + "-" + std::to_string(::getpid()))) {
    fsys::remove_all(m_dir);
    fsys::create_directories(m_dir);
}

GameRunner::~GameRunner() {
    std::error_code ec;
    // The error code overload keeps a failed removal from throwing out of the destructor.
    fsys::remove_all(m_dir, ec);
}

void GameRunner::Store(const std::vector<fw::ISettingBackend::Change>& changes) {
    fw::SqliteSettingBackend store(m_dir / "settings.db");
    std::string error;
    EXPECT_TRUE(store.Apply(changes, error)) << error;
}

std::vector<std::string> GameRunner::Command(const std::vector<std::string>& args) const {
    std::vector<std::string> command = {"--headless", "--data-dir", m_dir.string(), "--report",
                                        (m_dir / "report.json").string()};
    // The caller's arguments come after the fixed ones.
    command.insert(command.end(), args.begin(), args.end());
    return command;
}

nlohmann::ordered_json GameRunner::ReadReport() const {
    std::ifstream in(m_dir / "report.json");
    // Parsing without exceptions turns a missing or malformed file into a discarded value, which
    // is_object() rejects.
    return nlohmann::ordered_json::parse(in, nullptr, false);
}

GameRunner::Result GameRunner::Run(const std::vector<std::string>& args, const fsys::path& contentRoot) {
    // Otherwise a run that writes no report would hand back the previous run's.
    fsys::remove(m_dir / "report.json");
    const std::vector<std::string> command = Command(args);
    // Holds pointers into the strings of `command`, which must stay alive and unchanged while argv
    // is in use.
    std::vector<const char*> argv{"korvane"};
    for (const auto& a : command) argv.push_back(a.c_str());
    korvane_app::CommandLine cli;
    const auto parsed = cli.Parse(static_cast<int>(argv.size()), argv.data());
    Result result;
    // The command line ended the run by itself, so the game is not started and status stays -1.
    if (parsed.exitCode) {
        ADD_FAILURE() << parsed.output;
        return result;
    }
    testing::internal::CaptureStdout();
    result.status = korvane_app::GameRun::Run(cli, contentRoot.empty() ? fsys::path(KORVANE_SOURCE_CONTENT_DIR) : contentRoot);
    std::fflush(stdout);
    result.out = testing::internal::GetCapturedStdout();
    result.report = ReadReport();
    return result;
}

GameRunner::Result GameRunner::RunBinary(const std::vector<std::string>& args) {
    fsys::remove(m_dir / "report.json");
    // Each word in single quotes, a quote inside as '\''.
    std::string shell = KORVANE_BINARY;
    for (const auto& a : Command(args)) {
        shell += " '";
        // An argument such as it's becomes 'it'\''s': close the quote, add an escaped one, open
        // again.
        for (const char c : a) shell += c == '\'' ? std::string("'\\''") : std::string(1, c);
        shell += "'";
    }
    shell += " 2>/dev/null";
    Result result;
    if (std::FILE* pipe = popen(shell.c_str(), "r")) {
        char buffer[4096];
        while (std::fgets(buffer, sizeof buffer, pipe)) result.out += buffer;
        // This is the wait status from pclose, not the bare exit code: on Linux, exit code 1
        // arrives as 256. It stays -1 if the pipe cannot be opened.
        result.status = pclose(pipe);
    }
    result.report = ReadReport();
    return result;
}

// The runner's directory is removed on return; the Result holds its own copies of the output and
// report.
GameRunner::Result GameRunner::RunFixture(const std::string& name, const std::vector<std::string>& args) {
    GameRunner runner(name);
    std::vector<std::string> scene = {"--scene", std::string(KORVANE_FIXTURES_DIR) + "/" + name + ".scene.json"};
    scene.insert(scene.end(), args.begin(), args.end());
    return runner.Run(scene);
}

}  // namespace testsupport
