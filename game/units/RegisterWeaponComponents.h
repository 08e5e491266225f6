#pragma once

namespace eng {
class ComponentRegistry;
}

namespace Korvane {

/// Registers the weapon and bullet components templates name: "Weapon", "Bullet", "Laser" and
/// "LaserHelper", and makes the HP bars' ammo slots read the player's weapon.
void RegisterWeaponComponents(eng::ComponentRegistry& registry);

}  // namespace Korvane
