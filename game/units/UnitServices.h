#pragma once
// The game services the units call but do not own.
//
// How this works: cars, weapons and bullets reach each other, the effects, the view rings, the
// entity core, the HP bars, the camera and the sound directly. What remains here lives above
// this library or is not built yet; its owner fills the entry for the current world (one
// `UnitServices` per world) and the units call it through the static helpers below. An empty
// entry answers what the game answers when that part has nothing to add (no game mode running,
// no reward held, no upgrade bought, no door that opens).
//
// What each entry waits for: `playerStartControl`, `stopEngineRunning` and `notifyToOthers` the
// normal game (it lives above this library); `moveSpeedFactor` and `reloadRewardFactor` the
// reward choice; `reloadUpgradeEffect` the property upgrades; `openDoor` the locked doors. Once its owner sits in this library or below, an entry becomes a
// direct call and leaves this struct.

#include <functional>

namespace eng {
class Collider;
}

namespace Korvane {

class Entity;
class TargetableObject;

struct UnitServices {
    /// The running normal game: the player has touched the stick / let it go (the mode then
    /// sets its start-control flag / stops its engine-running sound). Filled by the game mode
    /// for its stage; empty: no mode runs, so there is nothing to tell.
    std::function<void()> playerStartControl;
    std::function<void()> stopEngineRunning;
    /// The running normal game, while it is not over: alerts the soldiers near `person`, who
    /// was hit by `attacker`. Filled by the game mode; empty: nobody hears the shout.
    std::function<void(TargetableObject& person, Entity* attacker)> notifyToOthers;
    /// The reward choice's factors for the held move-speed and reload-speed rewards. Waits for
    /// the reward choice; empty: no reward held, factor 1.
    std::function<float()> moveSpeedFactor;
    std::function<float()> reloadRewardFactor;
    /// The reload-speed upgrade effect (0 or negative). Waits for the property upgrades; empty:
    /// not upgraded, 0.
    std::function<float()> reloadUpgradeEffect;
    /// Opens the locked door whose "BlockDoor" collider the player's key touched; false when it
    /// did not open. Filled by the normal game with the level's locked doors; empty: nothing
    /// opens, and the key stays held.
    std::function<bool(eng::Collider& door)> openDoor;

    /// The current world's services, made on first use; without a world, a logic error.
    static UnitServices& Current();
    /// The current world's services if it has any.
    static const UnitServices* Find();

    static void PlayerStartControl();
    static void StopEngineRunning();
    static void NotifyToOthers(TargetableObject& person, Entity* attacker);
    static float MoveSpeedFactor();
    static float ReloadRewardFactor();
    static float ReloadUpgradeEffect();
    static bool OpenDoor(eng::Collider& door);
};

}  // namespace Korvane
