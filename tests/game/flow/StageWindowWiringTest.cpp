// The stage windows reach the running game through the hooks the boot fills: a booted game
// with a normal-game mode answers the launch start, the counters and the quits.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/flow/ProcedureBase.h"
#include "game/flow/ProcedureMain.h"
#include "game/modes/NormalGame.h"
#include "game/units/PlayerChariot.h"
#include "game/ui/windows/StageWindowHooks.h"
#include "tests/support/BootedGame.h"

namespace {

class LaunchedGame final : public Korvane::NormalGame {
public:
    Korvane::GameMode GameMode() const override { return Korvane::GameMode::Adventure; }
    void OnClickUILunchStart() override { ++launches; }
    int launches = 0;
};

TEST(StageWindowWiring, TheWindowsReachTheRunningGame) {
    testsupport::BootedGame booted;
    ASSERT_TRUE(booted.Boot());
    Korvane::ProcedureMain::RegisterGame(Korvane::GameMode::Adventure, [] { return std::make_unique<LaunchedGame>(); });

    LaunchedGame* game = nullptr;
    ASSERT_TRUE(booted.StepUntil(900, [&] { return (game = Korvane::ProcedureMain::Current<LaunchedGame>()); }))
        << "the stage started";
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
