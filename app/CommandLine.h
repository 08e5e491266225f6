#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace korvane_app {

/// What the command line asked for. Parse errors never throw out of `Parse`.
struct CommandLine {
    bool headless = false;
    int maxFrames = 0;
    double maxSeconds = 0;  ///< game seconds; 0: no limit
    uint64_t seed = 0;
    float dt = 1.f / 60.f;
    std::optional<int> fps;    ///< --fps: window frame cap; unset: the display's rate, 0: uncapped
    std::string scene;
    std::string content;
    std::string screenshot;    ///< PNG path; empty: no screenshot
    int screenshotFrame = 1;   ///< 1-based frame written by --screenshot
    int width = 540;           ///< window size from --size WxH
    int height = 960;
    std::string dataDir;       ///< --data-dir; empty: $KORVANE_DATA_DIR, else the XDG data folder
    std::string ads = "complete";  ///< --ads: how the local rewarded-video provider answers
    std::string language;      ///< --language: one of the four the game's texts exist in; empty: settings/system
    std::string logLevel = "warning";  ///< --log-level: lowest level printed on the console
    std::string report;        ///< --report: JSON file written at exit; empty: none
    std::string bot = "off";   ///< --bot[=win|idle]: "off" without the flag, "win" for a bare --bot
    std::string onFail = "giveup";  ///< --on-fail: the bot's answer in the failure window
    int stages = 0;            ///< --stages: stop after N stage results; 0: no limit
    std::string record;        ///< --record: the run's seed and input go to this file
    std::string replay;        ///< --replay: play this recording back headless instead of a player or the bot

    struct Outcome {
        std::optional<int> exitCode;  ///< set when the program should exit now (help, version, error)
        std::string output;           ///< text to print (stdout for help/version, stderr for errors)
        bool isError = false;
    };
    /// Fills this from argv. Unknown flags and bad values give exit code 2 with a one-line
    /// reason and a pointer to --help. Every number must be finite and in its flag's range.
    Outcome Parse(int argc, const char* const* argv);
};

}  // namespace korvane_app
