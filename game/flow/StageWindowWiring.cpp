/*
 * Connects the stage windows to the running game by filling the current StageWindowHooks with
 * lambdas that capture nothing. Each one looks the game up again when it is called, so no entry
 * holds a pointer to a game that has since ended. When the lookup gives null, the actions do
 * nothing and the counters report 0.
 */
#include "game/flow/StageWindowWiring.h"

#include <string_view>

#include "game/flow/ProcedureMain.h"
#include "game/modes/NormalGame.h"
#include "game/units/PlayerChariot.h"
#include "game/ui/windows/StageWindowHooks.h"

namespace Korvane {

void InstallStageWindowHooks() {
    StageWindowHooks& hooks = StageWindowHooks::Current();
    // Two lookups, because the launch is handled by any GameBase while the engine sound exists on
    // NormalGame alone; another mode launches without it.
    hooks.launchStart = [] {
        if (GameBase* game = ProcedureMain::Current<GameBase>()) game->OnClickUILunchStart();
        if (NormalGame* game = ProcedureMain::Current<NormalGame>()) game->PlayEngineStartSound();
    };
    hooks.enemyCount = [] {
        const NormalGame* game = ProcedureMain::Current<NormalGame>();
        return game ? game->EnemyCount() : 0;
    };
    hooks.neutralCount = [] {
        const NormalGame* game = ProcedureMain::Current<NormalGame>();
        return game ? game->NeutralCount() : 0;
    };
    hooks.quitGame = [](std::string_view gameResult) {
        if (NormalGame* game = ProcedureMain::Current<NormalGame>()) game->QuitGame(gameResult);
    };
    hooks.pauseGame = [](bool pause) {
        if (GameBase* game = ProcedureMain::Current<GameBase>()) game->PauseGame(pause);
    };
    hooks.bossEndContinue = [] {
        if (NormalGame* game = ProcedureMain::Current<NormalGame>()) game->OnClickBossEndUI();
    };
}

}  // namespace Korvane
