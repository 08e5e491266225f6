/*
 * Runs one stage in the game mode chosen by an earlier procedure and returns to the menu scene
 * when the stage is over. OnInit builds the game objects from registered factories, OnEnter picks
 * and initializes one, OnUpdate drives it, and OnLeave shuts it down. Factories must therefore be
 * registered before the procedure is initialized.
 */
#include "game/shell/ProcedureMain.h"

#include "framework/config/ConfigComponent.h"
#include "framework/procedure/ProcedureComponent.h"
#include "game/shell/GameEntry.h"
#include "game/shell/ProcedureChangeScene.h"
#include "game/shell/ShellHooks.h"

namespace Korvane {

namespace {
std::map<GameMode, ProcedureMain::GameFactory>& Factories() {
    static std::map<GameMode, ProcedureMain::GameFactory> factories;
    return factories;
}
}  // namespace

// Replaces an earlier factory for the same mode. Games already created by OnInit are not affected.
void ProcedureMain::RegisterGame(GameMode mode, GameFactory factory) { Factories()[mode] = std::move(factory); }

void ProcedureMain::ClearGames() { Factories().clear(); }

const ProcedureMain* ProcedureMain::Find() {
    return GameEntry::Procedure ? GameEntry::Procedure->GetProcedure<ProcedureMain>() : nullptr;
}

void ProcedureMain::OnInit(fw::ProcedureFsm& fsm) {
    ProcedureBase::OnInit(fsm);
    // A missing or empty factory, or one that returns null, leaves the mode without an entry.
    // Entering that mode then selects no game, and the first update goes back to the menu.
    for (GameMode mode : {GameMode::Survival, GameMode::Adventure, GameMode::Rest}) {
        auto it = Factories().find(mode);
        if (it == Factories().end() || !it->second) continue;
        if (auto game = it->second()) m_Games[mode] = std::move(game);
    }
}

void ProcedureMain::OnDestroy(fw::ProcedureFsm& fsm) {
    // This pointer refers to an object held by m_Games, so it is cleared before the map lets go of
    // the objects.
    m_CurrentGame = nullptr;
    m_Games.clear();
    ProcedureBase::OnDestroy(fsm);
}

void ProcedureMain::OnEnter(fw::ProcedureFsm& fsm) {
    ProcedureBase::OnEnter(fsm);
    if (ShellHooks::openLoadingWindow) ShellHooks::openLoadingWindow(2, {});
    // ProcedureMenu::SetNextScene writes this byte before the scene change.
    const auto mode = static_cast<GameMode>(fsm.GetByte("GameMode"));
    auto it = m_Games.find(mode);
    m_CurrentGame = it == m_Games.end() ? nullptr : it->second.get();
    if (m_CurrentGame) m_CurrentGame->Initialize();
    overTrigger = false;
}

// Shuts the game down but keeps the object in m_Games, so the next entry into the same mode
// initializes the same object again.
void ProcedureMain::OnLeave(fw::ProcedureFsm& fsm, bool isShutdown) {
    if (m_CurrentGame) m_CurrentGame->Shutdown();
    m_CurrentGame = nullptr;
    overTrigger = true;
    ProcedureBase::OnLeave(fsm, isShutdown);
}

void ProcedureMain::OnUpdate(fw::ProcedureFsm& fsm, float elapseSeconds, float realElapseSeconds) {
    ProcedureBase::OnUpdate(fsm, elapseSeconds, realElapseSeconds);
    if (!m_CurrentGame) return ChangeToMenu(fsm);
    // A game that has neither begun nor ended gets no Update call; the procedure just waits for
    // it.
    if (m_CurrentGame->GameBegin() && !m_CurrentGame->GameOver()) {
        m_CurrentGame->Update(elapseSeconds, realElapseSeconds);
        return;
    }
    if (!m_CurrentGame->GameOver() || overTrigger) return;
    // Set before the window is requested, so the following frames do not ask for it again while
    // its callback is pending.
    overTrigger = true;
    fw::ProcedureFsm* machine = &fsm;
    auto backToMenu = [this, machine] {
        // Only while this stage is still the current procedure: a late callback must not
        // move a machine that has gone elsewhere.
        if (!machine->IsDestroyed() && machine->CurrentState() == this) ChangeToMenu(*machine);
    };
    // Without a loading window nothing would ever call back: return at once instead of
    // stalling on the finished stage.
    if (!ShellHooks::openLoadingWindow || !ShellHooks::openLoadingWindow(1, backToMenu)) ChangeToMenu(fsm);
}

// Stores the target scene before the state change, so the value is in place when the next
// procedure starts. Without a config manager the id is 0.
void ProcedureMain::ChangeToMenu(fw::ProcedureFsm& fsm) {
    fsm.SetInt("NextSceneId", GameEntry::Config ? GameEntry::Config->GetInt("Scene.Menu") : 0);
    fsm.template ChangeState<ProcedureChangeScene>();
}

}  // namespace Korvane
