#pragma once
// The game services the units call but do not own.
//
// How this works: cars, weapons and bullets reach each other, the entity core, the camera and
// the sound directly. What remains here lives above this library or is not built yet; its
// owner fills the entry for the current world (one `UnitServices` per world) and the units
// call it through the static helpers below. An empty entry is never a quiet change: where the missing part
// would have shown something (an effect, the player's HP bar) the first miss in a world is logged; the others
// answer what the game answers when that part has nothing to add (no reward held, no upgrade bought, no game
// mode running, nothing destructible there).
//
// What each entry waits for: `showEffect` the effect entity; `isViewRange` the view ring;
// `setPlayerAnchor` the HP bar component; `playerStartControl`, `stopEngineRunning` and `notifyToOthers`
// the normal game (it lives above this library); `moveSpeedFactor` and `reloadRewardFactor` the
// reward choice; `reloadUpgradeEffect` the property upgrades; `destroyBySplash` the
// destructible structures. Once its owner sits in this library or below, an entry becomes a
// direct call and leaves this struct.

#include <functional>

#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

namespace eng {
class Collider;
}

namespace Korvane {

class Entity;
class HPBarPoint;
class TargetableObject;

struct UnitServices {
    /// Shows effect `typeId` for `keepTime` seconds at `position` (local to the effect group).
    /// Waits for the effect entity; empty: nothing shown, logged once.
    std::function<void(int typeId, eng::Vector3 position, eng::Quaternion rotation, float keepTime)>
        showEffect;
    /// Whether an attached child is a view-range ring. Waits for the view ring; empty: no child
    /// is a ring.
    std::function<bool(const Entity& child)> isViewRange;
    /// Makes `point` the HP bar component's player anchor; null clears it. Waits for the HP
    /// bar component; empty: the player has no bar, logged once.
    std::function<void(HPBarPoint* point)> setPlayerAnchor;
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
    /// Destroys the destructible structure on `collider` by splash; false when there is none.
    /// Waits for the structures; empty: nothing there is destructible.
    std::function<bool(eng::Collider& collider)> destroyBySplash;

    /// The current world's services, made on first use; without a world, a logic error.
    static UnitServices& Current();
    /// The current world's services if it has any.
    static const UnitServices* Find();

    static void ShowEffect(int typeId, eng::Vector3 position, eng::Quaternion rotation, float keepTime);
    static bool IsViewRange(const Entity& child);
    static void SetPlayerAnchor(HPBarPoint* point);
    static void PlayerStartControl();
    static void StopEngineRunning();
    static void NotifyToOthers(TargetableObject& person, Entity* attacker);
    static float MoveSpeedFactor();
    static float ReloadRewardFactor();
    static float ReloadUpgradeEffect();
    static bool DestroyBySplash(eng::Collider& collider);

private:
    bool m_WarnedEffect = false;
    bool m_WarnedAnchor = false;
};

}  // namespace Korvane
