#pragma once
#include <functional>
#include <string_view>

namespace Korvane {

/// What the stage windows need from the running game mode, which sits above them. The flow
/// fills the entries for the current world; an empty entry stands for "no game": the start
/// buttons only close their window (the press is logged), the counters read 0, and a quit or a
/// boss-end continue only closes its window.
struct StageWindowHooks {
    /// The pre-start window's start and the reward choice's continue.
    std::function<void()> preStartContinue;
    std::function<void()> chooseContinue;
    /// The launch window's start: the running game's `OnClickUILunchStart`, then the normal
    /// game's engine start sound.
    std::function<void()> launchStart;
    /// The running normal game's live enemies and neutral persons.
    std::function<int()> enemyCount;
    std::function<int()> neutralCount;
    /// Ends the running normal game's stage with "GameSuccess", "GameFail" or "GameReturn".
    std::function<void(std::string_view gameResult)> quitGame;
    /// Pauses (true) or resumes the running game (the pause window's resume).
    std::function<void(bool pause)> pauseGame;
    /// The running normal game's `OnClickBossEndUI` (un-pauses and ends the stage).
    std::function<void()> bossEndContinue;

    /// The current world's hooks, made on first use; without a world, a logic error.
    static StageWindowHooks& Current();
    /// The current world's hooks if it has any.
    static const StageWindowHooks* Find();
    /// Runs a hook of the current world, or logs that `what` reached no game.
    static void Call(std::function<void()> StageWindowHooks::*hook, const char* what);
};

}  // namespace Korvane
