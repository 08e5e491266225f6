#pragma once
#include "engine/core/Vector3.h"

namespace eng {

/// Result of a nearest-point query on the navigation mesh.
struct NavSample {
    Vector3 position;     ///< the point on the mesh (zero when nothing was found)
    float distance = 0;   ///< [Units: m] from the query point
    bool hit = false;
    int area = -1;        ///< area id of the polygon found
};

/// Queries on the current world's navigation mesh (its NavMeshWorld system).
struct NavMesh {
    /// Every area: the default agent mask.
    static constexpr int AllAreas = -1;

    /// Nearest point within `maxDistance` metres of `point` on a polygon whose area bit is in
    /// `areaMask`. On failure `out` is reset (position zero, hit false) and false returned, so
    /// callers that use the position anyway get the zero vector. False also when the world has
    /// no navigation system or no mesh.
    static bool SampleNearest(Vector3 point, NavSample& out, float maxDistance, int areaMask);
};

}  // namespace eng
