#include "app/CommandLine.h"

#include <cstdio>

#include <CLI/CLI.hpp>

#include "framework/base/Language.h"
#include "framework/log/LogLevel.h"
#include "packages/sdk/AdsMode.h"

namespace korvane_app {

CommandLine::Outcome CommandLine::Parse(int argc, const char* const* argv) {
    CLI::App cli{"Korvane — drive an armed car through waves of enemies.", "korvane"};
    cli.set_version_flag("--version", std::string("korvane ") + KORVANE_VERSION);
    cli.add_flag("--headless", headless, "No window and no audio; fixed frame time, as fast as possible");
    cli.add_option("--max-frames", maxFrames, "Stop after N frames")->check(CLI::NonNegativeNumber);
    cli.add_option("--max-seconds", maxSeconds, "Stop after S seconds of game time")->check(CLI::NonNegativeNumber);
    cli.add_option("--seed", seed, "Random seed; the same seed gives the same run");
    cli.add_option("--dt", dt, "Headless frame time in seconds")->check(CLI::Range(1e-4f, 1.f));
    cli.add_option("--scene", scene, "Open one scene file (fixtures, galleries) instead of the game");
    cli.add_option("--content", content, "Content root (default: the content folder of the sources)");
    cli.add_option("--data-dir", dataDir,
                   "Where settings, analytics and reports live (default: $KORVANE_DATA_DIR, else $XDG_DATA_HOME/korvane)");
    cli.add_option("--ads", ads, "How the local rewarded-video provider answers: complete, skip or none (default complete)")
        ->check(CLI::Validator(
            [](std::string& text) {
                return pkg::ParseAdsMode(text) ? std::string() : "expected complete, skip or none, got '" + text + "'";
            },
            "complete|skip|none"));
    cli.add_option("--language", language, "Language of the texts: ChineseSimplified, ChineseTraditional, English or Korean")
        ->check(CLI::Validator(
            [](std::string& text) {
                const auto language = fw::ParseLanguage(text);
                const bool supported = language && (*language == fw::Language::ChineseSimplified ||
                                                    *language == fw::Language::ChineseTraditional ||
                                                    *language == fw::Language::English || *language == fw::Language::Korean);
                return supported ? std::string()
                                 : "expected ChineseSimplified, ChineseTraditional, English or Korean, got '" + text + "'";
            },
            "LANGUAGE"));
    cli.add_option("--log-level", logLevel, "Lowest level printed: debug, info, warning, error or fatal (default warning)")
        ->check(CLI::Validator(
            [](std::string& text) {
                return fw::ParseLogLevel(text) ? std::string()
                                               : "expected debug, info, warning, error or fatal, got '" + text + "'";
            },
            "LEVEL"));
    cli.add_option("--report", report, "Write a JSON report of the run to FILE at exit");
    cli.add_option("--screenshot", screenshot, "Write frame N (see --screenshot-frame) as a PNG file and exit");
    cli.add_option("--screenshot-frame", screenshotFrame, "Frame the screenshot shows (default 1)")
        ->check(CLI::PositiveNumber);
    cli.add_option_function<std::string>(
           "--size",
           [this](const std::string& text) {
               // "540x960": both sides positive and at most 16384.
               int w = 0, h = 0;
               char x = 0, extra = 0;
               if (std::sscanf(text.c_str(), "%d%c%d%c", &w, &x, &h, &extra) != 3 || (x != 'x' && x != 'X') || w < 1 ||
                   h < 1 || w > 16384 || h > 16384)
                   throw CLI::ValidationError("--size", "expected WIDTHxHEIGHT such as 540x960, got '" + text + "'");
               width = w;
               height = h;
           },
           "Window (and screenshot) size in pixels, WIDTHxHEIGHT (default 540x960)")
        ->type_name("WxH");

    Outcome outcome;
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        outcome.exitCode = 0;
        outcome.output = cli.help();
    } catch (const CLI::CallForVersion&) {
        outcome.exitCode = 0;
        outcome.output = cli.version() + "\n";
    } catch (const CLI::ParseError& e) {
        outcome.exitCode = 2;
        outcome.isError = true;
        outcome.output = std::string("korvane: ") + e.what() + "\n\n" + cli.help();
    }
    return outcome;
}

}  // namespace korvane_app
