/*
 * Runs one stage of the game. Factories registered per world are turned into game objects once, at
 * OnInit; each entry picks one by the "GameMode" value, OnUpdate drives it until it is over, and
 * leaving shuts it down. The way out always goes through ProcedureChangeScene with the menu's
 * scene id, normally after the loading window has covered the screen.
 */
#include "game/flow/ProcedureMain.h"

#include "engine/core/World.h"
#include "framework/config/ConfigComponent.h"
#include "framework/log/Log.h"
#include "framework/procedure/ProcedureComponent.h"
#include "game/core/GameEntry.h"
#include "game/flow/ProcedureChangeScene.h"
#include "game/flow/TouchCanvasPlacement.h"
#include "game/ui/windows/LoadingWindow.h"
#include "game/ui/windows/UILoadingModel.h"

namespace Korvane {

namespace {
// The game-mode map of one run, kept by its world.
struct GameModeMap {
    std::map<GameMode, ProcedureMain::GameFactory> factories;
};

// Null without a world or before the first registration, so callers must check it.
const std::map<GameMode, ProcedureMain::GameFactory>* Factories() {
    const eng::World* world = eng::World::Current();
    const GameModeMap* map = world ? world->FindContext<GameModeMap>() : nullptr;
    return map ? &map->factories : nullptr;
}
}  // namespace

// Has to be called before OnInit to take effect, since the factories are read only there.
// Registering a mode again replaces its earlier factory.
void ProcedureMain::RegisterGame(GameMode mode, GameFactory factory) {
    eng::World* world = eng::World::Current();
    if (!world) {
        fw::Log::Error("ProcedureMain: game mode {0} is registered without a world and is dropped.", static_cast<int>(mode));
        return;
    }
    world->Context<GameModeMap>().factories[mode] = std::move(factory);
}

const ProcedureMain* ProcedureMain::Find() {
    return GameEntry::Procedure() ? GameEntry::Procedure()->GetProcedure<ProcedureMain>() : nullptr;
}

void ProcedureMain::OnInit(fw::ProcedureFsm& fsm) {
    ProcedureBase::OnInit(fsm);
    const auto* factories = Factories();
    if (!factories) return;
    for (GameMode mode : {GameMode::Survival, GameMode::Adventure, GameMode::Rest}) {
        auto it = factories->find(mode);
        // A mode with no factory, or an empty one, is simply left out; entering it later finds no
        // game and returns to the menu.
        if (it == factories->end() || !it->second) continue;
        if (auto game = it->second()) m_Games[mode] = std::move(game);
    }
}

void ProcedureMain::OnDestroy(fw::ProcedureFsm& fsm) {
    // The pointer refers to an object owned by m_Games, so it is cleared before the map destroys
    // its games.
    m_CurrentGame = nullptr;
    m_Games.clear();
    ProcedureBase::OnDestroy(fsm);
}

void ProcedureMain::OnEnter(fw::ProcedureFsm& fsm) {
    ProcedureBase::OnEnter(fsm);
    PlaceTouchCanvasUnderWindows();
    if (!LoadingWindow::Open(UILoadingModel::StatusUncover)) fw::Log::Warning("The loading window could not be opened.");
    const auto mode = static_cast<GameMode>(fsm.GetByte("GameMode"));
    auto it = m_Games.find(mode);
    m_CurrentGame = it == m_Games.end() ? nullptr : it->second.get();
    if (m_CurrentGame) m_CurrentGame->Initialize();
    // Rearmed on each entry, because the previous stage left it true.
    overTrigger = false;
}

void ProcedureMain::OnLeave(fw::ProcedureFsm& fsm, bool isShutdown) {
    // Shuts the game down but keeps the object in m_Games, so the same one is initialized again on
    // the next entry of its mode.
    if (m_CurrentGame) m_CurrentGame->Shutdown();
    m_CurrentGame = nullptr;
    overTrigger = true;
    ProcedureBase::OnLeave(fsm, isShutdown);
}

void ProcedureMain::OnUpdate(fw::ProcedureFsm& fsm, float elapseSeconds, float realElapseSeconds) {
    ProcedureBase::OnUpdate(fsm, elapseSeconds, realElapseSeconds);
    if (!m_CurrentGame) return ChangeToMenu(fsm);
    // A game that has not begun gets no updates; it falls through to the check below, which waits
    // until it is over.
    if (m_CurrentGame->GameBegin() && !m_CurrentGame->GameOver()) {
        m_CurrentGame->Update(elapseSeconds, realElapseSeconds);
        return;
    }
    if (!m_CurrentGame->GameOver() || overTrigger) return;
    // Set before the window opens, so the following updates do not open it again while the cover
    // is running.
    overTrigger = true;
    fw::ProcedureFsm* machine = &fsm;
    auto backToMenu = [this, machine] {
        // Only while this stage is still the current procedure: a late callback must not
        // move a machine that has gone elsewhere.
        if (!machine->IsDestroyed() && machine->CurrentState() == this) ChangeToMenu(*machine);
    };
    // Without a loading window nothing would ever call back: return at once instead of
    // stalling on the finished stage.
    if (!LoadingWindow::Open(UILoadingModel::StatusCover, backToMenu)) ChangeToMenu(fsm);
}

void ProcedureMain::ChangeToMenu(fw::ProcedureFsm& fsm) {
    // The id must be stored before the state change, because ProcedureChangeScene reads it on
    // entry.
    fsm.SetInt("NextSceneId", GameEntry::Config() ? GameEntry::Config()->GetInt("Scene.Menu") : 0);
    fsm.template ChangeState<ProcedureChangeScene>();
}

}  // namespace Korvane
