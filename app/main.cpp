// korvane: runs the game from its launch scene (or one scene with --scene) in a window, or
// headless with --headless (and when no window can be opened), and prints a summary line.
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "app/CommandLine.h"
#include "app/GameRun.h"

namespace {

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
    const std::filesystem::path content = ContentRoot(cli);
    if (!std::filesystem::is_directory(content)) {
        std::fprintf(stderr, "korvane: content folder '%s' does not exist\n", content.string().c_str());
        return 1;
    }
    return korvane_app::GameRun::Run(cli, content);
}
