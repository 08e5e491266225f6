#include "app/GameRun.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>

#include <fmt/chrono.h>
#include <fmt/format.h>
#include <fmt/ranges.h>

#include "app/DataDirs.h"
#include "app/Bot.h"
#include "app/FrameClock.h"
#include "app/InputRecorder.h"
#include "app/ReplayDriver.h"
#include "app/ReplayFile.h"
#include "app/PreloadWatch.h"
#include "app/RunReport.h"
#include "app/SampleComponents.h"
#include "app/StageLimit.h"
#include "app/StageSampler.h"
#include "app/StopSignals.h"
#include "engine/app/Engine.h"
#include "engine/app/HeadlessDriver.h"
#include "engine/app/SceneDigest.h"
#include "engine/app/WindowedDriver.h"
#include "engine/core/LoadReport.h"
#include "framework/log/Log.h"
#include "framework/base/Registry.h"
#include "framework/log/LogCapture.h"
#include "framework/setting/SettingComponent.h"
#include "game/services/SDKWrapper.h"
#include "game/ui/windows/RewardVideoAds.h"
#include "game/core/Constant.h"
#include "game/flow/CombatRange.h"
#include "game/flow/PatrolYard.h"
#include "game/flow/GameBoot.h"
#include "game/core/GameEntry.h"
#include "game/core/VibrationComponent.h"
#include "packages/sdk/AdsMode.h"

namespace korvane_app {

namespace {

// Without a window the demo would otherwise run forever at full speed.
constexpr int kDemoFrames = 600;

struct RunResult {
    int frames = 0;
    double gameSeconds = 0;
};

// The window run; nothing when no window could be had and the caller should fall back to
// the headless demo. `exitCode` is set when the run failed for good. A screenshot is drawn
// in a hidden window, off-screen where there is no display; when that cannot be had either
// the run fails rather than end without the picture it was asked for.
std::optional<RunResult> RunWindowed(const CommandLine& cli, eng::Engine& engine, const DataDirs& dirs, int& exitCode) {
    const bool screenshot = !cli.screenshot.empty();
    eng::WindowedDriver::Options options;
    options.width = cli.width;
    options.height = cli.height;
    options.maxFrames = cli.maxFrames;
    options.maxSeconds = cli.maxSeconds;
    options.fps = cli.fps.value_or(-1);
    options.screenshot = cli.screenshot;
    options.screenshotFrame = cli.screenshotFrame;
    options.fixedFrameTime = cli.dt;
    options.hidden = screenshot;
    eng::WindowedDriver driver;
    std::string why;
    if (!driver.Open(engine, options, why)) {
        fw::Log::Warning("No window: {0}", why);
        if (screenshot) {
            std::fprintf(stderr, "korvane: the screenshot cannot be drawn: no window could be opened: %s\n", why.c_str());
            exitCode = 1;
            return RunResult{};
        }
        std::fprintf(stderr,
                     "korvane: no window could be opened: %s\n"
                     "korvane: the log is at %s\n"
                     "korvane: running the headless demo instead.\n",
                     why.c_str(), dirs.logFile.string().c_str());
        return std::nullopt;
    }
    fw::Log::Info("Window {0}x{1}, OpenGL {2}, frame cap {3}", cli.width, cli.height, driver.GlDescription(),
                  driver.FrameCap() > 0 ? std::to_string(driver.FrameCap()) + " fps" : std::string("none"));
    const auto result = driver.Run();
    driver.Close();
    if (screenshot) {
        if (!result.screenshotWritten) {
            std::fprintf(stderr, "korvane: the screenshot was not written: %s\n",
                         result.error.empty() ? "the run stopped before its frame" : result.error.c_str());
            exitCode = 1;
        } else {
            std::printf("screenshot=%s size=%dx%d frame=%d\n", cli.screenshot.c_str(), cli.width, cli.height, result.frames);
        }
    }
    return RunResult{result.frames, result.gameSeconds};
}

// The line that opens each run in the log, so runs appended to one file can be told apart.
void LogRunStart(const CommandLine& cli) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    fw::Log::Info("korvane {0} run started {1:%Y-%m-%d %H:%M:%S %z}: seed {2}, {3}", KORVANE_VERSION, local, cli.seed,
                  cli.headless ? "headless" : "windowed");
}

bool LoadFixtureScene(eng::Engine& engine, const std::string& scene) {
    RegisterSampleComponents();
    // Fixtures place game templates (cars, pickups) that carry the game's components.
    Korvane::GameBoot::RegisterComponents();
    eng::LoadReport report;
    report.SetLogging(false);  // printed below, once
    if (!engine.LoadScene(scene, report) || report.HasErrors()) {
        std::fprintf(stderr, "korvane: the scene '%s' could not be loaded:\n%s", scene.c_str(), report.ToString().c_str());
        return false;
    }
    // A fixture that carries the game's framework object gets it wired as the game's own; its
    // settings stay in memory so that every run starts alike.
    if (fw::Registry::Root()) (void)Korvane::GameBoot::WireFramework(engine, {});
    return true;
}

// What a fight in the scene has come to, for the summary line; empty without one.
std::string FightSummary() {
    if (const Korvane::PatrolYard* yard = Korvane::PatrolYard::Find()) {
        const Korvane::PatrolYard::Tally& t = yard->Counts();
        return fmt::format(" kills={} money={} enemies={} route_points={} chases={} shouts_heard={} hostage={}{}{} events={}",
                           t.kills, static_cast<long long>(yard->Money()), t.enemies, t.routePoints, t.chases,
                           t.shoutsHeard, t.hostageOut ? "out" : "in", t.hostageEscaped ? ",escaped" : "",
                           t.hostagePaid ? ",paid" : "", fmt::join(yard->Record(), ","));
    }
    const Korvane::CombatRange* range = Korvane::CombatRange::Find();
    if (!range) return {};
    return fmt::format(" kills={} money={}", range->Kills(), static_cast<long long>(range->Money()));
}

bool BootGame(eng::Engine& engine, const CommandLine& cli, const DataDirs& dirs, const ReplayFile* replay) {
    // In a window the player watches a video in the overlay or skips it; headless, --ads answers.
    if (cli.headless)
        Korvane::SDKWrapper::UseLocalProviders(*pkg::ParseAdsMode(cli.ads), dirs.dataDir);
    else
        Korvane::RewardVideoAds::UseInWindow(*pkg::ParseAdsMode(cli.ads), dirs.dataDir);
    Korvane::VibrationComponent::AllowDevice(!cli.headless);
    eng::LoadReport report;
    report.SetLogging(false);
    std::string error;
    Korvane::GameBoot::Options options;
    // A replay starts from the recorded settings, in memory: the player's store stays untouched.
    if (!replay) options.dataDir = dirs.dataDir;
    if (!Korvane::GameBoot::Boot(engine, options, report, error)) {
        std::fprintf(stderr, "korvane: %s:\n%s", error.c_str(), report.ToString().c_str());
        return false;
    }
    if (replay) {
        if (auto* settings = fw::Registry::Get<fw::SettingComponent>()) {
            for (const auto& [name, value] : replay->settings) {
                const std::string& key = name;  // a plain name the lambda below may capture
                std::visit(
                    [&](const auto& v) {
                        using T = std::decay_t<decltype(v)>;
                        if constexpr (std::is_same_v<T, bool>) settings->SetBool(key, v);
                        else if constexpr (std::is_same_v<T, int32_t>) settings->SetInt(key, v);
                        else if constexpr (std::is_same_v<T, float>) settings->SetFloat(key, v);
                        else settings->SetString(key, v);
                    },
                    value);
            }
            (void)settings->Save();
        }
        return true;
    }
    // The language asked for is the player's choice from now on, as if set in the game.
    if (!cli.language.empty()) {
        if (auto* settings = fw::Registry::Get<fw::SettingComponent>()) {
            settings->SetString(std::string(Korvane::Constant::Setting::Language), cli.language);
            settings->Save();
        }
    }
    return true;
}

}  // namespace

int GameRun::Run(const CommandLine& given, const std::filesystem::path& contentRoot) {
    // A replay is the recorded run's settings on a headless run with no player of its own.
    std::optional<ReplayFile> replay;
    CommandLine cli = given;
    if (!given.replay.empty()) {
        std::string error;
        replay = ReplayFile::Read(given.replay, error);
        if (!replay) {
            std::fprintf(stderr, "korvane: the replay cannot be read: %s\n", error.c_str());
            return 1;
        }
        if (replay->truncated)
            std::fprintf(stderr, "korvane: the replay '%s' ends in an unfinished line; its %zu whole frames are played\n",
                         given.replay.c_str(), replay->frames.size());
        cli.headless = true;
        cli.seed = replay->seed;
        cli.ads = replay->ads;
        cli.language.clear();
        cli.stages = 0;
        cli.maxFrames = 0;
        cli.maxSeconds = 0;
    }
    const auto wallStart = std::chrono::steady_clock::now();
    StopSignals stopSignals;
    const DataDirs dirs = DataDirs::Resolve(cli.dataDir, [](const char* name) { return std::getenv(name); });
    std::string error;
    if (!dirs.Create(error)) {
        std::fprintf(stderr, "korvane: unusable data dir: %s\n", error.c_str());
        return 1;
    }
    fw::Log::SetConsoleLevel(fw::ParseLogLevel(cli.logLevel).value_or(fw::LogLevel::Warning));
    if (!fw::Log::AddFileSink(dirs.logFile, error, fw::LogLevel::Info))
        std::fprintf(stderr, "korvane: %s (logging to the console only)\n", error.c_str());
    // Said on stderr: stdout carries only the results (summary line, screenshot line).
    std::fprintf(stderr, "korvane: data dir %s\nkorvane: log %s\n", dirs.dataDir.string().c_str(),
                 dirs.logFile.string().c_str());
    LogRunStart(cli);

    int exitCode = 0;
    {
        fw::LogCapture capture(fw::LogLevel::Warning);
        eng::EngineConfig config;
        config.contentRoot = contentRoot;
        // A --scene that names a file on disk outside the content (a test fixture) is served from
        // its own folder, after the content root; its assets still come from the content.
        std::string sceneName = cli.scene;
        const std::filesystem::path scenePath(sceneName);
        const bool inContent = !scenePath.is_absolute() && std::filesystem::exists(contentRoot / scenePath);
        if (!sceneName.empty() && !inContent && std::filesystem::is_regular_file(scenePath)) {
            const std::filesystem::path file = std::filesystem::absolute(sceneName);
            config.extraContentRoots.push_back(file.parent_path());
            sceneName = file.filename().string();
        }
        config.seed = cli.seed;
        config.headless = cli.headless;
        auto engine = std::make_unique<eng::Engine>(config);
        stopSignals.Attach(engine.get());
        // Detached before the engine goes, whichever way this block is left.
        const std::unique_ptr<StopSignals, void (*)(StopSignals*)> detach(&stopSignals,
                                                                         [](StopSignals* s) { s->Attach(nullptr); });
        if (engine->SettingsReport().HasErrors()) {
            std::fprintf(stderr, "korvane: bad project settings:\n%s", engine->SettingsReport().ToString().c_str());
            fw::Log::RemoveFileSinks();
            return 1;
        }

        const bool game = cli.scene.empty();
        const bool loaded = game ? BootGame(*engine, cli, dirs, replay ? &*replay : nullptr)
                                 : LoadFixtureScene(*engine, sceneName);
        if (!loaded) {
            fw::Log::RemoveFileSinks();
            return 1;
        }
        PreloadWatch* watch = game ? &engine->GetWorld().AddSystem<PreloadWatch>(*engine, cli.headless) : nullptr;
        if (const auto play = cli.bot == "off" ? std::optional<BotPlay>() : ParseBotPlay(cli.bot)) {
            BotOptions bot{*play, ParseBotOnFail(cli.onFail).value_or(BotOnFail::GiveUp)};
            engine->GetWorld().AddSystem<Bot>(*engine, bot);
        }
        if (cli.stages > 0) engine->GetWorld().AddSystem<StageLimit>(*engine, cli.stages);
        const FrameClock& frameClock = engine->GetWorld().AddSystem<FrameClock>();
        const StageSampler& sampler = engine->GetWorld().AddSystem<StageSampler>();
        InputRecorder* recorder = nullptr;
        if (!cli.record.empty()) {
            ReplayFile header;
            header.version = KORVANE_VERSION;
            header.seed = cli.seed;
            header.headless = cli.headless;
            header.ads = cli.ads;
            if (const auto* settings = fw::Registry::Get<fw::SettingComponent>()) header.settings = settings->Store().GetAllEntries();
            recorder = &engine->GetWorld().AddSystem<InputRecorder>(*engine, cli.record, header);
            if (recorder->Failed()) {
                std::fprintf(stderr, "korvane: %s\n", recorder->Error().c_str());
                recorder->Finish();
                fw::Log::RemoveFileSinks();
                return 1;
            }
        }

        std::optional<RunResult> result;
        int maxFrames = cli.maxFrames;
        if (replay) {
            const auto played = ReplayDriver::Run(*engine, *replay);
            result = RunResult{played.frames, played.gameSeconds};
        } else if (!cli.headless || !cli.screenshot.empty()) {
            result = RunWindowed(cli, *engine, dirs, exitCode);
            if (!result && maxFrames == 0 && cli.maxSeconds == 0) maxFrames = kDemoFrames;
        }
        if (!result) {
            // Without a window a failed preload must end the run, as in a headless one.
            if (watch) watch->SetStopOnFailure(true);
            const auto headless = eng::HeadlessDriver::Run(*engine, {maxFrames, cli.maxSeconds, cli.dt});
            result = RunResult{headless.frames, headless.gameSeconds};
        }
        if (const int signal = StopSignals::Received())
            std::fprintf(stderr, "korvane: stopped by %s after %d frames\n", signal == SIGINT ? "SIGINT" : "SIGTERM",
                         result->frames);
        if (recorder && !recorder->Finish()) {
            std::fprintf(stderr, "korvane: %s\n", recorder->Error().c_str());
            exitCode = 1;
        }
        if (watch && watch->Failed()) {
            std::fputs("korvane: preloading failed and the game cannot go on:\n", stderr);
            for (const std::string& line : watch->Failures()) std::fprintf(stderr, "  %s\n", line.c_str());
            exitCode = 1;
        }

        if (!cli.report.empty()) {
            RunReport report;
            report.version = KORVANE_VERSION;
            report.seed = cli.seed;
            report.frames = result->frames;
            report.simSeconds = result->gameSeconds;
            report.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
            report.frameMsP50 = frameClock.PercentileMs(0.5);
            report.frameMsP99 = frameClock.PercentileMs(0.99);
            report.stageSamples = sampler.Samples();
            report.Collect(capture);
            if (!report.Write(cli.report, error)) {
                std::fprintf(stderr, "korvane: %s\n", error.c_str());
                exitCode = 1;
            }
        }
        std::printf("frames=%d seconds=%s digest=%s%s\n", result->frames, fmt::format("{:.3f}", result->gameSeconds).c_str(),
                    eng::SceneDigest::ToHex(eng::SceneDigest::Compute(engine->GetWorld())).c_str(),
                    FightSummary().c_str());
        stopSignals.Attach(nullptr);
        engine.reset();
    }
    fw::Log::RemoveFileSinks();
    return exitCode;
}

}  // namespace korvane_app
