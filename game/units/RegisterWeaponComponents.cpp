#include "game/units/RegisterWeaponComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/units/Bullet.h"
#include "game/units/BulletComponent.h"
#include "game/units/Laser.h"
#include "game/units/LaserHelper.h"
#include "game/units/Weapon.h"

namespace Korvane {

void RegisterWeaponComponents(eng::ComponentRegistry& registry) {
    registry.Register<Weapon>("Weapon");
    registry.Register<Bullet>("Bullet");
    registry.Register<Laser>("Laser");
    registry.Register<LaserHelper>("LaserHelper");
    registry.Register<BulletComponent>("BulletComponent");
}

}  // namespace Korvane
