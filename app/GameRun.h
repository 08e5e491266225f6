#pragma once
#include <filesystem>

#include "app/CommandLine.h"

namespace korvane_app {

/// One run of the executable after its command line parsed: the game from its launch scene
/// (or one scene with --scene), windowed or headless, with the data dir and log set up first
/// and the --report written at exit. SIGINT and SIGTERM stop it after the frame in progress,
/// like any other stop. Returns the exit status: 0 done (stopped by a signal too), 1 a
/// reported failure (bad content, failed preload, unusable data dir, unwritable report, a
/// screenshot that could not be drawn or written).
class GameRun {
public:
    static int Run(const CommandLine& cli, const std::filesystem::path& contentRoot);
};

}  // namespace korvane_app
