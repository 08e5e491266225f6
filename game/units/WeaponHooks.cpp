/*
 * Forwards weapon calls to optional callbacks stored in the current world's context. With no
 * world, no hooks or an unset callback, each forwarding call does nothing or returns a neutral
 * value.
 */
#include "game/units/WeaponHooks.h"

#include <stdexcept>

#include "engine/core/World.h"

namespace Korvane {

WeaponHooks& WeaponHooks::Current() {
    eng::World* world = eng::World::Current();
    // Unlike Find, which returns null, this returns a reference and so cannot go on without a
    // world.
    if (!world) throw std::logic_error("WeaponHooks::Current() needs a current world");
    return world->Context<WeaponHooks>();
}

const WeaponHooks* WeaponHooks::Find() {
    const eng::World* world = eng::World::Current();
    return world ? world->FindContext<WeaponHooks>() : nullptr;
}

void WeaponHooks::ShowEffect(int effectTypeId, eng::Vector3 position, eng::Quaternion rotation,
                             float keepTime) {
    const WeaponHooks* hooks = Find();
    if (hooks && hooks->showEffect) hooks->showEffect(effectTypeId, position, rotation, keepTime);
}

float WeaponHooks::AttackUp(const Entity& owner) {
    const WeaponHooks* hooks = Find();
    return hooks && hooks->attackUp ? hooks->attackUp(owner) : 0.f;
}

float WeaponHooks::ReloadRewardFactor() {
    const WeaponHooks* hooks = Find();
    // The neutral factor is 1, not 0: Weapon::ReloadDivisor measures the distance from 1, so 0
    // would count as a large bonus.
    return hooks && hooks->reloadRewardFactor ? hooks->reloadRewardFactor() : 1.f;
}

float WeaponHooks::ReloadUpgradeEffect() {
    const WeaponHooks* hooks = Find();
    return hooks && hooks->reloadUpgradeEffect ? hooks->reloadUpgradeEffect() : 0.f;
}

bool WeaponHooks::DestroyBySplash(eng::Collider& collider) {
    const WeaponHooks* hooks = Find();
    // False also covers the case where no callback is set.
    return hooks && hooks->destroyBySplash && hooks->destroyBySplash(collider);
}

}  // namespace Korvane
