#pragma once
// The game run whole, as `korvane --headless` runs it, for the app tests: each runner owns a
// fresh data dir (per process, since other checkouts may run the same tests on the same /tmp),
// can seed its settings store with progress an earlier run would have saved, and runs the game
// in this process or as the built executable. A run hands back its status, its stdout (the
// summary line) and its report (`--report`, written into the data dir).

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/setting/ISettingBackend.h"

namespace testsupport {

class GameRunner {
public:
    struct Result {
        int status = -1;
        std::string out;
        /// The report as written, its members in their order; discarded when none could be read.
        nlohmann::ordered_json report;

        /// The report's stages, or none.
        const nlohmann::ordered_json& Stages() const;
        /// Whether the report's analytics name `event`.
        bool Sent(std::string_view event) const;
        /// The summary line's value of `key` ("digest", "kills", …), or "" when it has none.
        std::string Summary(std::string_view key) const;
        /// The same as a whole number, or -1.
        int Count(std::string_view key) const;
    };

    /// Owns TempDir()/korvane-<name>-<pid>, emptied now and removed with the runner.
    explicit GameRunner(const std::string& name);
    ~GameRunner();
    GameRunner(const GameRunner&) = delete;
    GameRunner& operator=(const GameRunner&) = delete;

    const std::filesystem::path& Dir() const { return m_dir; }

    /// Writes `changes` into the data dir's settings store before the next run.
    void Store(const std::vector<fw::ISettingBackend::Change>& changes);

    /// `korvane --headless --data-dir <Dir()> --report <Dir()>/report.json <args>` in this
    /// process, on `contentRoot` (the source tree's content unless given).
    Result Run(const std::vector<std::string>& args, const std::filesystem::path& contentRoot = {});
    /// The same command run by the built executable in a process of its own; its stderr is dropped.
    Result RunBinary(const std::vector<std::string>& args);

    /// A fixture scene of tests/fixtures (`name`.scene.json) run headless with `args` on a data
    /// dir of its own.
    static Result RunFixture(const std::string& name, const std::vector<std::string>& args);

private:
    std::vector<std::string> Command(const std::vector<std::string>& args) const;
    nlohmann::ordered_json ReadReport() const;

    std::filesystem::path m_dir;
};

}  // namespace testsupport
