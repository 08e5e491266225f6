#pragma once
#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/physics/Collider.h"

namespace Korvane {

/// One blow to a unit: `force` pushes the body of `collider` at `point`.
struct Hit {
    int32_t damage = 0;
    eng::Vector3 force;
    eng::Vector3 point;
    eng::Ref<eng::Collider> collider;
};

}  // namespace Korvane
