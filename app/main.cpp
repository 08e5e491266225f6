// korvane: runs the sample scene (or the scene given with --scene) in a window, or headless with
// --headless (and when no window can be opened), and prints a summary line.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include <fmt/format.h>
#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/spdlog.h>

#include "app/CommandLine.h"
#include "app/SampleComponents.h"
#include "engine/app/Engine.h"
#include "engine/app/HeadlessDriver.h"
#include "engine/app/SceneDigest.h"
#include "engine/app/WindowedDriver.h"
#include "engine/core/LoadReport.h"

namespace {

constexpr const char* kSampleScene = "Assets/Samples/Sample.scene.json";
// Without a window the demo would otherwise run forever at full speed.
constexpr int kDemoFrames = 600;

std::filesystem::path ContentRoot(const korvane_app::CommandLine& cli) {
    if (!cli.content.empty()) return cli.content;
    if (const char* env = std::getenv("KORVANE_CONTENT_DIR"); env && *env) return env;
    return KORVANE_SOURCE_CONTENT_DIR;
}

// Where the log of windowed runs goes: $XDG_STATE_HOME/korvane/korvane.log, else
// ~/.local/state/korvane/korvane.log. Added as a second sink so GL and window problems are
// kept after the terminal is gone.
std::filesystem::path OpenLogFile() {
    std::filesystem::path dir;
    if (const char* state = std::getenv("XDG_STATE_HOME"); state && *state)
        dir = std::filesystem::path(state) / "korvane";
    else if (const char* home = std::getenv("HOME"); home && *home)
        dir = std::filesystem::path(home) / ".local/state/korvane";
    else
        dir = std::filesystem::temp_directory_path() / "korvane";
    const std::filesystem::path path = dir / "korvane.log";
    try {
        std::filesystem::create_directories(dir);
        spdlog::default_logger()->sinks().push_back(std::make_shared<spdlog::sinks::basic_file_sink_mt>(path.string()));
        spdlog::default_logger()->flush_on(spdlog::level::warn);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "korvane: cannot write the log file '%s': %s\n", path.string().c_str(), e.what());
    }
    return path;
}

// The window run. An exit code when it ran (or failed for good); nothing when no window could
// be had and the caller should fall back to the headless demo.
std::optional<int> RunWindowed(const korvane_app::CommandLine& cli, eng::Engine& engine) {
    const std::filesystem::path log = OpenLogFile();
    eng::WindowedDriver::Options options;
    options.width = cli.width;
    options.height = cli.height;
    options.maxFrames = cli.maxFrames;
    options.maxSeconds = cli.maxSeconds;
    options.screenshot = cli.screenshot;
    options.screenshotFrame = cli.screenshotFrame;
    options.fixedFrameTime = cli.dt;
    options.hidden = !cli.screenshot.empty();
    eng::WindowedDriver driver;
    std::string why;
    if (!driver.Open(engine, options, why)) {
        spdlog::error("No window: {}", why);
        std::fprintf(stderr,
                     "korvane: no window could be opened: %s\n"
                     "korvane: the log is at %s\n"
                     "korvane: running the headless demo instead%s.\n",
                     why.c_str(), log.string().c_str(), cli.screenshot.empty() ? "" : " (no screenshot is written)");
        return std::nullopt;
    }
    spdlog::info("Window {}x{}, OpenGL {}", cli.width, cli.height, driver.GlDescription());
    const auto result = driver.Run();
    driver.Close();
    if (!cli.screenshot.empty()) {
        if (!result.screenshotWritten) {
            std::fprintf(stderr, "korvane: the screenshot was not written: %s\n", result.error.c_str());
            return 1;
        }
        std::printf("screenshot=%s size=%dx%d frame=%d\n", cli.screenshot.c_str(), cli.width, cli.height, result.frames);
    }
    std::printf("frames=%d seconds=%s digest=%s\n", result.frames, fmt::format("{:.3f}", result.gameSeconds).c_str(),
                eng::SceneDigest::ToHex(eng::SceneDigest::Compute(engine.GetWorld())).c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    korvane_app::CommandLine cli;
    const auto outcome = cli.Parse(argc, argv);
    if (outcome.exitCode) {
        std::fputs(outcome.output.c_str(), outcome.isError ? stderr : stdout);
        return *outcome.exitCode;
    }
    spdlog::set_level(spdlog::level::warn);

    int maxFrames = cli.maxFrames;

    const std::filesystem::path content = ContentRoot(cli);
    if (!std::filesystem::is_directory(content)) {
        std::fprintf(stderr, "korvane: content folder '%s' does not exist\n", content.string().c_str());
        return 1;
    }

    eng::EngineConfig config;
    config.contentRoot = content;
    config.seed = cli.seed;
    config.headless = cli.headless;
    auto engine = std::make_unique<eng::Engine>(config);
    if (engine->SettingsReport().HasErrors()) {
        std::fprintf(stderr, "korvane: bad project settings:\n%s", engine->SettingsReport().ToString().c_str());
        return 1;
    }
    korvane_app::RegisterSampleComponents();

    const std::string scene = cli.scene.empty() ? kSampleScene : cli.scene;
    eng::LoadReport report;
    report.SetLogging(false);  // printed below, once
    if (!engine->LoadScene(scene, report) || report.HasErrors()) {
        std::fprintf(stderr, "korvane: the scene '%s' could not be loaded:\n%s", scene.c_str(),
                     report.ToString().c_str());
        return 1;
    }

    if (!cli.headless) {
        if (auto code = RunWindowed(cli, *engine)) return *code;
        if (maxFrames == 0 && cli.maxSeconds == 0.f) maxFrames = kDemoFrames;
    }

    const auto result = eng::HeadlessDriver::Run(*engine, {maxFrames, cli.maxSeconds, cli.dt});
    std::printf("frames=%d seconds=%s digest=%s\n", result.frames, fmt::format("{:.3f}", result.gameSeconds).c_str(),
                eng::SceneDigest::ToHex(eng::SceneDigest::Compute(engine->GetWorld())).c_str());
    return 0;
}
