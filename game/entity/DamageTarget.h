#pragma once
#include <cstdint>

namespace Korvane {

/// Whom a hazard is meant for. Carried with the damage kinds; nothing decides by it.
enum class DamageTarget : int32_t { Player = 0, Enemy = 1, All = 2 };

}  // namespace Korvane
