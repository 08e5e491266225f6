#include "game/units/RegisterWeaponComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "game/entity/TargetableObject.h"
#include "game/presentation/BulletComponent.h"
#include "game/units/Bullet.h"
#include "game/units/Laser.h"
#include "game/units/LaserHelper.h"
#include "game/units/Weapon.h"

namespace Korvane {

namespace {

// The ammo slots of a bar follow the weapon of the player's car, when the bar's unit is one.
bool ReadPlayerWeaponCharge(const TargetableObject& target, int& maxAmmo, float& charged) {
    if (target.Camp() != CampType::Player || !target.Available()) return false;
    const Weapon* weapon = target.GetGameObject().GetComponentInChildren<Weapon>();
    if (!weapon || !weapon->Available()) return false;
    maxAmmo = weapon->MaxAmmon();
    charged = weapon->ChargedValue;
    return true;
}

}  // namespace

void RegisterWeaponComponents(eng::ComponentRegistry& registry) {
    registry.Register<Weapon>("Weapon");
    registry.Register<Bullet>("Bullet");
    registry.Register<Laser>("Laser");
    registry.Register<LaserHelper>("LaserHelper");
    BulletComponent::SetChargeReader(&ReadPlayerWeaponCharge);
}

}  // namespace Korvane
