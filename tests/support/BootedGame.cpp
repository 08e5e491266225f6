/*
 * Starts the real game without a window and drives it by fixed frames. The constructor only
 * creates the engine; Boot picks the local providers and runs the game's own boot on that engine,
 * and Step then advances it.
 */
#include "tests/support/BootedGame.h"

#include <string>

#include "engine/core/LoadReport.h"
#include "framework/procedure/ProcedureComponent.h"
#include "game/core/GameEntry.h"
#include "game/flow/GameBoot.h"
#include "game/flow/ProcedureBase.h"
#include "game/services/SDKWrapper.h"
#include "packages/sdk/AdsMode.h"

namespace testsupport {

BootedGame::BootedGame() {
    eng::EngineConfig config;
    config.contentRoot = KORVANE_SOURCE_CONTENT_DIR;
    config.seed = 1;
    m_engine = eng::Engine::CreateHeadless(config);
}

::testing::AssertionResult BootedGame::Boot() {
    // Set before the boot, so that the boot already finds the local providers in place.
    Korvane::SDKWrapper::UseLocalProviders(pkg::AdsMode::Complete, {});
    eng::LoadReport report;
    std::string error;
    if (!Korvane::GameBoot::Boot(*m_engine, {}, report, error))
        return ::testing::AssertionFailure() << error << report.ToString();
    return ::testing::AssertionSuccess();
}

// Gives "" when there is no procedure component, no current procedure, or one not derived from
// ProcedureBase.
std::string BootedGame::CurrentProcedure() {
    const fw::ProcedureComponent* procedures = Korvane::GameEntry::Procedure();
    const auto* current =
        procedures ? dynamic_cast<const Korvane::ProcedureBase*>(procedures->CurrentProcedure()) : nullptr;
    return current ? std::string(current->Name()) : std::string();
}

void BootedGame::Step(int frames) {
    for (int i = 0; i < frames; ++i) m_engine->Step(kFrame);
}

}  // namespace testsupport
