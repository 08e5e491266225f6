#pragma once

namespace eng {
class ComponentRegistry;
}

namespace Korvane {

/// Registers the weapon and bullet components templates name: "Weapon", "Bullet", "Laser" and
/// "LaserHelper", and the ammunition slots "BulletComponent".
void RegisterWeaponComponents(eng::ComponentRegistry& registry);

}  // namespace Korvane
