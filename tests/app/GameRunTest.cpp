// The executable's game runs, in-process: the data dir and report, play-time analytics kept
// across runs on one data dir, a broken table ending a headless run with status 1, and
// screenshots drawn without a display or failing with status 1.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/CommandLine.h"
#include "app/DataDirs.h"
#include "app/GameRun.h"
#include "tests/support/GameRunner.h"

namespace {

namespace fsys = std::filesystem;

// Folders made by a test, removed when the test process ends.
struct MadeDirs {
    // A name asked for twice puts its path here twice, which does no harm: removing a folder that
    // is already gone is not an error.
    std::vector<fsys::path> dirs;
    ~MadeDirs() {
        // The overload with an error code does not report a failed removal by throwing, and an
        // exception leaving a destructor would end the process.
        std::error_code ec;
        for (const auto& dir : dirs) fsys::remove_all(dir, ec);
    }
};

// Per process: other checkouts may run the same tests at the same time on the same /tmp.
fsys::path FreshDir(const std::string& name) {
    // Made on the first call and destroyed at normal process exit, so a folder outlives the test
    // that asked for it.
    static MadeDirs made;
    const fsys::path dir = fsys::path(testing::TempDir()) / ("korvane-" + name + "-" + std::to_string(getpid()));
    // Clears what an earlier process with the same id may have left. The folder is not created
    // again: callers get a free path and make a folder, or a plain file, there themselves.
    fsys::remove_all(dir);
    made.dirs.push_back(dir);
    return dir;
}

// The pointers in argv refer to the strings in args, which stay alive and unchanged until Parse
// has returned. A refused command line is recorded as a test failure, but the CommandLine is still
// returned.
korvane_app::CommandLine Cli(std::vector<std::string> args) {
    std::vector<const char*> argv{"korvane"};
    for (const auto& a : args) argv.push_back(a.c_str());
    korvane_app::CommandLine cli;
    const auto outcome = cli.Parse(static_cast<int>(argv.size()), argv.data());
    EXPECT_FALSE(outcome.exitCode) << outcome.output;
    return cli;
}

}  // namespace

// Both runs share the runner's data dir, so the second starts with the settings the first one
// stored. That is why AC_firstPlay appears in the first report only, while the event file and the
// log collect lines from both.
TEST(GameRun, PlayTimeAnalyticsAcrossTwoRunsOnOneDataDir) {
    testsupport::GameRunner runner("playtime");
    const fsys::path& dir = runner.Dir();
    const std::vector<std::string> args = {"--max-seconds", "61", "--seed", "1"};
    const auto run = runner.Run(args);
    ASSERT_EQ(run.status, 0);
    const auto& first = run.report;
    ASSERT_TRUE(first.is_object());

    // The report: exactly these members, in this order.
    std::vector<std::string> keys;
    // The report keeps its members in the order they were written, so comparing the list of keys
    // checks order as well as presence.
    for (const auto& [key, value] : first.items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"version", "seed", "frames", "sim_seconds", "wall_seconds", "frame_ms_p50",
                                              "frame_ms_p99", "procedures", "tables", "stages", "settings", "analytics",
                                              "errors", "warnings"}));
    EXPECT_GT(first["frame_ms_p50"].get<double>(), 0.0);
    EXPECT_GE(first["frame_ms_p99"].get<double>(), first["frame_ms_p50"].get<double>());
    EXPECT_EQ(first["seed"], 1);
    // Time advances in whole frames, so the run may end a little past the limit.
    EXPECT_GE(first["sim_seconds"].get<double>(), 61.0);
    // The explicit type turns the JSON array into strings, and the size check below guards the
    // fixed indexes after it.
    const std::vector<std::string> procedures = first["procedures"];
    ASSERT_EQ(procedures.size(), 8u) << "the first stage waits for the player";
    EXPECT_EQ(procedures[0], "ProcedureLaunch");
    EXPECT_EQ(procedures[3], "ProcedurePreload");
    EXPECT_EQ(procedures[7], "ProcedureMain");
    ASSERT_EQ(first["tables"].size(), 15u);
    EXPECT_EQ(first["tables"].begin().key(), "UIForm");  // preload order
    EXPECT_EQ(first["tables"]["Chapter"], 99);
    EXPECT_EQ(first["stages"], nlohmann::ordered_json::array());
    EXPECT_EQ(first["settings"]["First_Play"], true);
    EXPECT_EQ(first["settings"]["Setting.MusicVolume"], 0.3);
    EXPECT_EQ(first["analytics"], (nlohmann::ordered_json{"AC_playtime", "AC_firstPlay"}));
    EXPECT_EQ(first["errors"], nlohmann::ordered_json::array());
    EXPECT_EQ(first["warnings"], 0);

    EXPECT_TRUE(fsys::exists(dir / "settings.db"));
    EXPECT_TRUE(fsys::is_directory(dir / "reports"));
    EXPECT_TRUE(fsys::exists(dir / "korvane.log"));

    const auto second = runner.Run(args);
    ASSERT_EQ(second.status, 0);
    EXPECT_EQ(second.report["analytics"], (nlohmann::ordered_json{"AC_playtime"}));

    // analytics.jsonl keeps every event of both runs.
    std::ifstream jsonl(dir / "analytics.jsonl");
    std::vector<std::string> sent;
    // Each line is a JSON document of its own, so the file is parsed line by line and not as a
    // whole.
    for (std::string line; std::getline(jsonl, line);) sent.push_back(nlohmann::json::parse(line)["event"]);
    EXPECT_EQ(sent, (std::vector<std::string>{"AC_playtime", "AC_firstPlay", "AC_playtime"}));

    // Each run opens its part of the shared log with one line naming the version and seed.
    std::ifstream log(dir / "korvane.log");
    int starts = 0;
    for (std::string line; std::getline(log, line);)
        if (line.find("korvane " KORVANE_VERSION " run started") != std::string::npos) {
            ++starts;
            EXPECT_NE(line.find("seed 1, headless"), std::string::npos) << line;
        }
    EXPECT_EQ(starts, 2);
}

TEST(GameRun, BrokenTableEndsAHeadlessRunNamingFileAndLine) {
    // The test damages a table, so it works on a copy of the content and leaves the source tree
    // alone. The Assets folder is made first because the recursive copy creates the target folder
    // but not its parents.
    const fsys::path content = FreshDir("broken-content");
    fsys::create_directories(content / "Assets");
    fsys::copy(fsys::path(KORVANE_SOURCE_CONTENT_DIR) / "Assets/GameMain", content / "Assets/GameMain",
               fsys::copy_options::recursive);
    const fsys::path chariot = content / "Assets/GameMain/Sources/DataTables/Chariot.txt";
    std::ifstream in(chariot);
    std::stringstream text;
    text << in.rdbuf();
    in.close();
    std::string broken = text.str();
    const auto at = broken.find("\t10002\t");
    ASSERT_NE(at, std::string::npos);
    // The search for 7.5 starts at the row with id 10002, so an equal speed in an earlier row is
    // left alone. The five characters replaced include both tabs, and the new text brings its own,
    // so the number of columns stays the same and only the value is wrong.
    broken.replace(broken.find("\t7.5\t", at), 5, "\tfast\t");  // line 5: a speed that is not a number
    // The unnamed stream is closed at the end of the statement, so the table is complete on disk
    // before the run reads it.
    std::ofstream(chariot, std::ios::trunc) << broken;

    testsupport::GameRunner runner("broken-data");
    testing::internal::CaptureStderr();
    const auto run = runner.Run({"--max-frames", "600"}, content);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(err.find("preloading failed"), std::string::npos) << err;
    EXPECT_NE(err.find("Chariot.txt"), std::string::npos) << err;
    EXPECT_NE(err.find("line 5"), std::string::npos) << err;
    const auto& report = run.report;
    ASSERT_TRUE(report.is_object());
    EXPECT_LT(report["frames"].get<int>(), 600) << "the run stops once every load has answered";
    // Preloading is the last procedure entered: the run never gets past the broken table.
    EXPECT_EQ(report["procedures"].back(), "ProcedurePreload");
    ASSERT_FALSE(report["errors"].empty());
}

TEST(DataDirs, FollowTheOptionThenTheEnvironment) {
    struct Case {
        std::string option;
        std::map<std::string, std::string> env;
        std::string data, log;
    };
    // The option wins over the environment and takes the log with it into the data dir.
    // KORVANE_DATA_DIR moves only the data, and the log stays in the state folder. Both of these
    // paths are used as they are, while the XDG folders and the defaults under HOME get a korvane
    // folder of their own.
    const Case cases[] = {
        {"/d", {{"KORVANE_DATA_DIR", "/k"}, {"HOME", "/h"}}, "/d", "/d/korvane.log"},
        {"", {{"KORVANE_DATA_DIR", "/k"}, {"HOME", "/h"}}, "/k", "/h/.local/state/korvane/korvane.log"},
        {"", {{"XDG_DATA_HOME", "/x"}, {"XDG_STATE_HOME", "/s"}, {"HOME", "/h"}}, "/x/korvane", "/s/korvane/korvane.log"},
        {"", {{"HOME", "/h"}}, "/h/.local/share/korvane", "/h/.local/state/korvane/korvane.log"},
    };
    for (const Case& c : cases) {
        // Stands in for getenv, with a null pointer for a variable that is not set, so the real
        // environment has no say in the result. The returned text belongs to the case's map, which
        // outlives the call.
        const auto dirs = korvane_app::DataDirs::Resolve(c.option, [&](const char* name) -> const char* {
            auto it = c.env.find(name);
            return it == c.env.end() ? nullptr : it->second.c_str();
        });
        EXPECT_EQ(dirs.dataDir, c.data) << c.option;
        EXPECT_EQ(dirs.logFile, c.log) << c.option;
    }
}

TEST(DataDirs, AnUnusableDataDirIsAReportedFailure) {
    const fsys::path file = FreshDir("not-a-dir");
    // A plain file takes the path, so no directory of that name can be made, and the error must
    // name it.
    std::ofstream(file) << "x";
    testing::internal::CaptureStderr();
    const int status = korvane_app::GameRun::Run(Cli({"--headless", "--max-frames", "1", "--data-dir", file.string()}),
                                                 KORVANE_SOURCE_CONTENT_DIR);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 1);
    EXPECT_NE(err.find(file.string()), std::string::npos) << err;
}

TEST(GameRun, ASceneFileOutsideTheContentOpensFromItsFolder) {
    // A fixture beside no content: its own folder serves the scene, the content everything else.
    const fsys::path dir = FreshDir("fixture");
    fsys::create_directories(dir);
    const fsys::path scene = dir / "tiny.scene.json";
    std::ofstream(scene) << R"({"format": "scene/1", "objects": [{"id": 1, "name": "Only"}]})";
    testing::internal::CaptureStdout();
    const int status = korvane_app::GameRun::Run(
        Cli({"--headless", "--max-frames", "2", "--scene", scene.string(), "--data-dir", (dir / "data").string()}),
        KORVANE_SOURCE_CONTENT_DIR);
    // The capture works on the file descriptor, so text still waiting in stdio's buffer has to be
    // written out before it is read back.
    std::fflush(stdout);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(status, 0);
    EXPECT_NE(out.find("frames=2"), std::string::npos) << out;
}

TEST(GameRun, AScreenshotIsDrawnOffScreenWithoutADisplayHeadlessOrNot) {
    // No display to reach: the picture is drawn with SDL's offscreen driver.
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    // SDL takes its video driver from this variable when it is set, which would decide the matter
    // before the game could choose.
    unsetenv("SDL_VIDEODRIVER");
    const fsys::path dir = FreshDir("shot");
    // Both passes must give the same kind of picture: leaving out --headless may not make the run
    // depend on a display.
    for (const bool headless : {true, false}) {
        const fsys::path png = dir / (headless ? "headless.png" : "windowed.png");
        std::vector<std::string> args{"--screenshot", png.string(), "--screenshot-frame", "3", "--size", "120x200",
                                      "--scene", "Assets/Samples/Sample.scene.json", "--data-dir", dir.string()};
        if (headless) args.push_back("--headless");
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        const int status = korvane_app::GameRun::Run(Cli(args), KORVANE_SOURCE_CONTENT_DIR);
        std::fflush(stdout);
        const std::string out = testing::internal::GetCapturedStdout();
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(status, 0) << err;
        EXPECT_NE(out.find("screenshot=" + png.string() + " size=120x200 frame=3"), std::string::npos) << out << err;
        std::ifstream in(png, std::ios::binary);
        // A PNG file starts with an eight-byte signature whose second to fourth bytes spell PNG.
        // The array starts as zeros, so a missing or empty file fails the comparison.
        char magic[8] = {};
        in.read(magic, 8);
        EXPECT_EQ(std::string(magic + 1, 3), "PNG") << png;
    }
}

TEST(GameRun, AScreenshotThatCannotBeWrittenIsAFailure) {
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    const fsys::path dir = FreshDir("shot-fails");
    fsys::create_directories(dir);
    std::ofstream(dir / "file") << "x";
    const fsys::path png = dir / "file" / "shot.png";  // beneath a file: no folder can be made
    for (const char* videoDriver : {"", "dummy"}) {  // a window whose picture fails; no GL window at all
        // The last argument lets the second pass replace the value set by the first.
        setenv("SDL_VIDEODRIVER", videoDriver, 1);
        testing::internal::CaptureStderr();
        const int status = korvane_app::GameRun::Run(
            Cli({"--screenshot", png.string(), "--scene", "Assets/Samples/Sample.scene.json", "--data-dir", dir.string()}),
            KORVANE_SOURCE_CONTENT_DIR);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(status, 1) << videoDriver << ": " << err;
        EXPECT_NE(err.find("screenshot"), std::string::npos) << err;
        EXPECT_EQ(err.find("headless demo"), std::string::npos) << "no quiet fallback: " << err;
        // A path beneath a plain file counts as not existing, so this gives false and does not
        // throw.
        EXPECT_FALSE(fsys::exists(png));
    }
    // The variable belongs to the whole process, and tests that run later must not inherit the
    // dummy driver.
    unsetenv("SDL_VIDEODRIVER");
}
