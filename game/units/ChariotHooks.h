#pragma once
#include <functional>
#include <memory>

#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "game/entity/CampType.h"

namespace eng {
class Transform;
}

namespace Korvane {

class Entity;
class HPBarPoint;
class WeaponData;

/// What cars need from the units and modes built beside them (weapons, effects, bullets, the HP
/// bar component, the reward choice and the running game), filled by those for the current
/// world. Each empty hook stands for "that part is absent": no weapon record, nothing shown, a
/// factor of 1.
struct ChariotHooks {
    /// A new weapon record of `typeId` with id `entityId`, owned by `ownerId` of `ownerCamp`.
    std::function<std::shared_ptr<WeaponData>(int entityId, int typeId, int ownerId, CampType ownerCamp)>
        newWeaponData;
    /// The show-weapon operation.
    std::function<void(std::shared_ptr<WeaponData> data)> showWeapon;
    /// Whether an attached child is a weapon, or a view-range ring.
    std::function<bool(const Entity& child)> isWeapon;
    std::function<bool(const Entity& child)> isViewRange;
    /// The weapon's current target, or null.
    std::function<eng::Transform*(Entity& weapon)> weaponTarget;
    /// Switches the weapon's view-cone drawing.
    std::function<void(Entity& weapon, bool render)> renderFOV;
    /// Whether an attacker is a bullet (its forward axis is the hit direction).
    std::function<bool(const Entity& attacker)> isBullet;
    /// Shows effect `typeId` for `keepTime` seconds at `position` (local to the effect group).
    std::function<void(int typeId, eng::Vector3 position, eng::Quaternion rotation, float keepTime)>
        showEffect;
    /// Makes `point` the HP bar component's player anchor; null clears it.
    std::function<void(HPBarPoint* point)> setPlayerAnchor;
    /// The reward-choice speed factor of the held move-speed rewards (1 without any).
    std::function<float()> moveSpeedFactor;
    /// The running normal game: the player has touched the stick; the stick was released.
    std::function<void()> playerStartControl;
    std::function<void()> stopEngineRunning;

    /// The current world's hooks, made on first use; without a world, a logic error.
    static ChariotHooks& Current();
    /// The current world's hooks if it has any.
    static const ChariotHooks* Find();
};

}  // namespace Korvane
