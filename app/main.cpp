// korvane: runs the sample scene (or the scene given with --scene) and prints a summary line.
#include <cstdio>
#include <filesystem>
#include <string>

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "app/CommandLine.h"
#include "app/SampleComponents.h"
#include "engine/app/Engine.h"
#include "engine/app/HeadlessDriver.h"
#include "engine/app/SceneDigest.h"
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
    if (!cli.headless) {
        std::fputs("korvane: this build has no window yet; running the headless demo.\n", stderr);
        if (maxFrames == 0 && cli.maxSeconds == 0.f) maxFrames = kDemoFrames;
    }

    const std::filesystem::path content = ContentRoot(cli);
    if (!std::filesystem::is_directory(content)) {
        std::fprintf(stderr, "korvane: content folder '%s' does not exist\n", content.string().c_str());
        return 1;
    }

    eng::EngineConfig config;
    config.contentRoot = content;
    config.seed = cli.seed;
    auto engine = eng::Engine::CreateHeadless(config);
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

    const auto result = eng::HeadlessDriver::Run(*engine, {maxFrames, cli.maxSeconds, cli.dt});
    std::printf("frames=%d seconds=%s digest=%s\n", result.frames, fmt::format("{:.3f}", result.gameSeconds).c_str(),
                eng::SceneDigest::ToHex(eng::SceneDigest::Compute(engine->GetWorld())).c_str());
    return 0;
}
