#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Vector3.h"

namespace eng {

class Reflector;

/// Marks its object's geometry as input to the navigation mesh: a box (`size` around `center`,
/// in the object's local space) and/or a triangle list, both placed by the object's transform
/// when the mesh is built. Moving a source later does not rebuild the mesh; enabling or
/// removing one marks it out of date (see NavMeshWorld).
///
/// Areas: 0 walkable, 1 not walkable (its top surfaces are never walked; its sides still block),
/// 3 "User3" and any other id up to 15 walkable only by agents whose `areaMask` has bit
/// `1 << area`. Where surfaces of different areas meet within a step height, the higher id wins.
class NavMeshSource : public Component {
public:
    static constexpr int NotWalkable = 1;
    static constexpr int MaxArea = 15;

    int area = 0;                      ///< [Limit: 0..15]
    bool box = true;                   ///< contributes the box below
    Vector3 center;                    ///< [Units: local metres]
    Vector3 size{1.f, 1.f, 1.f};       ///< [Units: local metres] full extents; 0 thickness is a plane
    /// Extra triangles in local space, three indices each. A triangle faces up (and can be
    /// walked) when cross(b - a, c - a) points up.
    std::vector<Vector3> vertices;
    std::vector<int> indices;

    static void Reflect(Reflector& r);

protected:
    void OnComponentEnable() override;
    void OnComponentDisable() override;
};

}  // namespace eng
