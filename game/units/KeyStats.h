#pragma once

namespace Korvane {

/// Where a key is: carried by an enemy, carried by the player's car, or lying on the map.
enum class KeyStats { HoldByEnemy = 0, HoldByPlayer = 1, OnMap = 2 };

}  // namespace Korvane
