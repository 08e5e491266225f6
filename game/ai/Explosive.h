#pragma once
#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/physics/Collider.h"

namespace Korvane {

/// A blast reaching a unit: pushes the body of `collider` away from `explosionPoint`.
struct Explosive {
    int32_t damage = 0;
    float damageRadius = 0.f;    ///< [Units: m]
    float explosionForce = 0.f;
    eng::Vector3 explosionPoint;
    eng::Ref<eng::Collider> collider;
};

}  // namespace Korvane
