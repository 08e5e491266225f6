#pragma once
#include <functional>

namespace Korvane {

/// What the stage windows ask of the running game mode, which lives above the windows: the
/// pre-start window's start and the reward choice's continue. The game's flow fills them for
/// the current world; an empty hook means no stage runs (the press is logged and dropped).
struct StageWindowHooks {
    std::function<void()> preStartContinue;
    std::function<void()> chooseContinue;

    /// The current world's hooks, made on first use; without a world, a logic error.
    static StageWindowHooks& Current();
    /// The current world's hooks if it has any.
    static const StageWindowHooks* Find();
    /// Runs a hook of the current world, or logs that `what` reached no game.
    static void Call(std::function<void()> StageWindowHooks::*hook, const char* what);
};

}  // namespace Korvane
