#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Vector3.h"

namespace eng {

/// Triangle list for static level geometry: vertices in the owning object's local space and
/// three indices per triangle. Shared (read-only) by every MeshCollider that uses it.
struct PhysicsMesh {
    std::vector<Vector3> vertices;
    std::vector<std::uint32_t> indices;
};

}  // namespace eng
