#pragma once
#include <cstdint>

namespace Korvane {

/// Kinds of damage. The percent kinds give the damage as a fraction of the target's maximum
/// HP; the piercing kinds ignore the target's shield.
enum class DamageType : int32_t {
    normalDamage = 0,
    piercingDamage = 1,
    percentNormalDamage = 2,
    percentPiercingDamage = 3,
};

}  // namespace Korvane
