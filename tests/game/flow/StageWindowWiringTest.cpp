// The stage windows reach the running game through the hooks the boot fills: a booted game
// with a normal-game mode answers the launch start, the counters and the quits.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/app/Engine.h"
#include "engine/core/LoadReport.h"
#include "game/flow/GameBoot.h"
#include "game/flow/ProcedureBase.h"
#include "game/flow/ProcedureMain.h"
#include "game/modes/NormalGame.h"
#include "game/units/PlayerChariot.h"
#include "game/services/SDKWrapper.h"
#include "game/ui/windows/StageWindowHooks.h"
#include "packages/sdk/AdsMode.h"

namespace {

class LaunchedGame final : public Korvane::NormalGame {
public:
    Korvane::GameMode GameMode() const override { return Korvane::GameMode::Adventure; }
    void OnClickUILunchStart() override { ++launches; }
    int launches = 0;
};

TEST(StageWindowWiring, TheWindowsReachTheRunningGame) {
    eng::EngineConfig config;
    config.contentRoot = KORVANE_SOURCE_CONTENT_DIR;
    config.seed = 1;
    auto engine = eng::Engine::CreateHeadless(config);
    Korvane::SDKWrapper::UseLocalProviders(pkg::AdsMode::Complete, {});
    eng::LoadReport report;
    std::string error;
    ASSERT_TRUE(Korvane::GameBoot::Boot(*engine, {}, report, error)) << error << report.ToString();
    Korvane::ProcedureMain::RegisterGame(Korvane::GameMode::Adventure, [] { return std::make_unique<LaunchedGame>(); });

    LaunchedGame* game = nullptr;
    for (int i = 0; i < 900 && !game; ++i) {
        engine->Step(1 / 60.f);
        game = Korvane::ProcedureMain::Current<LaunchedGame>();
    }
    ASSERT_NE(game, nullptr) << "the stage started";
    const Korvane::StageWindowHooks* hooks = Korvane::StageWindowHooks::Find();
    ASSERT_NE(hooks, nullptr);

    hooks->launchStart();
    EXPECT_EQ(game->launches, 1);
    EXPECT_TRUE(game->EngineStartIsPlay());
    game->SetNeutralCount(2);
    EXPECT_EQ(hooks->enemyCount(), game->EnemyCount());
    EXPECT_EQ(hooks->neutralCount(), 2);
    hooks->quitGame("GameFail");
    EXPECT_TRUE(game->GameOver());
}

}  // namespace
