#pragma once
#include <string>
#include <vector>

namespace eng {

class NavGeometry;
struct NavBuildSettings;

/// Voxelises geometry into one Detour tile: rasterise with per-triangle areas, filter spans the
/// agent cannot stand on, erode by the agent radius, split into regions, trace outlines and
/// emit polygons with height detail. Poly area = source area; poly flags = 1 << area.
class NavMeshBuilder {
public:
    /// Detour tile bytes, or empty when the geometry has no walkable surface or a step fails
    /// (`error` then says which).
    static std::vector<unsigned char> Build(const NavGeometry& geometry, const NavBuildSettings& settings,
                                            std::string& error);
};

}  // namespace eng
