#pragma once

namespace eng {

/// How the navigation mesh is voxelised and which agent it is shaped for. Every agent walks the
/// same mesh, so these describe the largest agent; an agent's own radius and height only keep
/// agents apart from each other. [Units: metres and degrees]
struct NavBuildSettings {
    float cellSize = 0.2f;        ///< [Limit: > 0] horizontal voxel size; smaller = finer, slower
    float cellHeight = 0.1f;      ///< [Limit: > 0] vertical voxel size
    float agentRadius = 0.5f;     ///< [Limit: >= 0] the mesh keeps this far from walls and edges
    float agentHeight = 2.f;      ///< [Limit: > 0] clearance needed under overhangs
    float agentMaxClimb = 0.4f;   ///< [Limit: >= 0] highest step walked up or down
    float agentMaxSlope = 45.f;   ///< [Limit: 0..89] steepest walkable surface
    float maxEdgeLength = 12.f;   ///< longest outline edge before it is split
    float maxSimplificationError = 1.3f;  ///< [Units: cells] outline deviation allowed
    float minRegionSize = 8.f;    ///< [Units: cells per side] smaller islands are dropped
    float mergeRegionSize = 20.f; ///< [Units: cells per side] smaller regions merge into neighbours
    float detailSampleDistance = 6.f;   ///< [Units: cells] height detail sampling step
    float detailSampleMaxError = 1.f;   ///< [Units: cell heights] height detail error
};

}  // namespace eng
