/*
 * Boots the game headless in the constructor, then advances it in fixed steps of a 60th of a
 * second. A failed boot is only recorded, so callers check Booted() before they step.
 * StepIntoStage looks at the current procedure between single steps, and ScratchDir makes its
 * folder on first use.
 */
#include "fuzz/FuzzGame.h"

#include <unistd.h>

#include <cstdlib>
#include <string>

#include <spdlog/spdlog.h>

#include "engine/app/Engine.h"
#include "engine/app/EngineConfig.h"
#include "engine/core/LoadReport.h"
#include "framework/procedure/ProcedureComponent.h"
#include "game/core/GameEntry.h"
#include "game/flow/GameBoot.h"
#include "game/flow/ProcedureMain.h"

namespace korvane_fuzz {

FuzzGame::FuzzGame(const std::filesystem::path& dataDir, std::vector<std::filesystem::path> extraContent) {
    spdlog::set_level(spdlog::level::off);
    eng::EngineConfig config;
    config.contentRoot = KORVANE_CONTENT_DIR;
    config.extraContentRoots = std::move(extraContent);
    config.seed = 1;
    m_engine = eng::Engine::CreateHeadless(std::move(config));
    eng::LoadReport report;
    report.SetLogging(false);
    std::string error;
    Korvane::GameBoot::Options options;
    options.dataDir = dataDir;
    m_booted = Korvane::GameBoot::Boot(*m_engine, options, report, error);
}

FuzzGame::~FuzzGame() = default;

void FuzzGame::Step(int frames) {
    for (int i = 0; i < frames; ++i) m_engine->Step(1.f / 60.f);
}

void FuzzGame::StepIntoStage(int framesAfter, int limit) {
    for (int frame = 0; frame < limit; ++frame) {
        const fw::ProcedureComponent* procedures = Korvane::GameEntry::Procedure();
        // A null current procedure fails the cast too and just costs another step. The min keeps
        // the total within the limit: with framesAfter 5 and limit 1200, a stage first seen at
        // frame 1198 gets 2 more steps, not 5.
        if (procedures && dynamic_cast<const Korvane::ProcedureMain*>(procedures->CurrentProcedure()))
            return Step(std::min(framesAfter, limit - frame));
        Step(1);
    }
}

namespace {
// The process id keeps fuzzers running side by side out of each other's files.
std::filesystem::path ScratchPath() {
    const std::filesystem::path base =
        std::filesystem::exists("/dev/shm") ? std::filesystem::path("/dev/shm") : std::filesystem::temp_directory_path();
    return base / ("korvane-fuzz-" + std::to_string(getpid()));
}
}  // namespace

const std::filesystem::path& FuzzGame::ScratchDir() {
    static const std::filesystem::path dir = [] {
        std::filesystem::path made = ScratchPath();
        std::filesystem::create_directories(made);
        // Built again here: the static above is gone by the time exit handlers run.
        std::atexit([] {
            // The error_code overload reports a failed removal instead of throwing, since an
            // exception leaving an exit handler ends in std::terminate.
            std::error_code ignored;
            std::filesystem::remove_all(ScratchPath(), ignored);
        });
        return made;
    }();
    return dir;
}

}  // namespace korvane_fuzz
