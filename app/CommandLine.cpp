#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

namespace korvane_app {

CommandLine::Outcome CommandLine::Parse(int argc, const char* const* argv) {
    CLI::App cli{"Korvane — drive an armed car through waves of enemies.", "korvane"};
    cli.set_version_flag("--version", std::string("korvane ") + KORVANE_VERSION);
    cli.add_flag("--headless", headless, "No window and no audio; fixed frame time, as fast as possible");
    cli.add_option("--max-frames", maxFrames, "Stop after N frames")->check(CLI::NonNegativeNumber);
    cli.add_option("--max-seconds", maxSeconds, "Stop after S seconds of game time")->check(CLI::NonNegativeNumber);
    cli.add_option("--seed", seed, "Random seed; the same seed gives the same run");
    cli.add_option("--dt", dt, "Headless frame time in seconds")->check(CLI::Range(1e-4f, 1.f));
    cli.add_option("--scene", scene, "Open one scene file instead of the sample scene");
    cli.add_option("--content", content, "Content root (default: the content folder of the sources)");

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
