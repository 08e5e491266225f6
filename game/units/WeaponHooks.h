#pragma once
#include <functional>

#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

namespace eng {
class Collider;
}

namespace Korvane {

class Entity;

/// What weapons and bullets ask of the parts of the game built beside them, filled for the
/// current world by whoever owns those parts. An empty hook gives the neutral answer: no
/// effect shown, no attack bonus, no reload bonus, nothing destructible.
struct WeaponHooks {
    /// Shows the short visual `effectTypeId` at a pose for `keepTime` seconds.
    std::function<void(int effectTypeId, eng::Vector3 position, eng::Quaternion rotation, float keepTime)>
        showEffect;
    /// The attack bonus fraction of the unit a weapon is attached to.
    std::function<float(const Entity& owner)> attackUp;
    /// The reward-choice reload factor (1 when none is held).
    std::function<float()> reloadRewardFactor;
    /// The reload upgrade effect (0 when not upgraded).
    std::function<float()> reloadUpgradeEffect;
    /// Destroys the destructible object on `collider` by splash; false when there is none.
    std::function<bool(eng::Collider& collider)> destroyBySplash;

    /// The current world's hooks, made on first use; without a world, a logic error.
    static WeaponHooks& Current();
    /// The current world's hooks if it has any.
    static const WeaponHooks* Find();

    static void ShowEffect(int effectTypeId, eng::Vector3 position, eng::Quaternion rotation,
                           float keepTime = 3.f);
    static float AttackUp(const Entity& owner);
    static float ReloadRewardFactor();
    static float ReloadUpgradeEffect();
    static bool DestroyBySplash(eng::Collider& collider);
};

}  // namespace Korvane
