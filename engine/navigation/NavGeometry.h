#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Vector3.h"

namespace eng {

class NavMeshSource;
struct NavBuildSettings;

/// The world-space triangle soup the navigation mesh is built from, with one area id per
/// triangle, gathered from sources in a fixed order so equal scenes give equal bytes.
class NavGeometry {
public:
    /// Adds the source's box and triangles, placed by its transform. Bad indices are skipped.
    void Add(const NavMeshSource& source);
    /// Adds one triangle (world space).
    void AddTriangle(Vector3 a, Vector3 b, Vector3 c, int area);

    bool Empty() const { return m_areas.empty(); }
    int TriangleCount() const { return static_cast<int>(m_areas.size()); }
    int VertexCount() const { return static_cast<int>(m_vertices.size() / 3); }
    const std::vector<float>& Vertices() const { return m_vertices; }  ///< x, y, z per vertex
    const std::vector<int>& Triangles() const { return m_triangles; }  ///< 3 indices per triangle
    const std::vector<uint8_t>& Areas() const { return m_areas; }      ///< one area id per triangle

    /// 64-bit FNV-1a over the geometry, the areas and the build settings: a cache made from
    /// different input never matches.
    uint64_t Hash(const NavBuildSettings& settings) const;

private:
    std::vector<float> m_vertices;
    std::vector<int> m_triangles;
    std::vector<uint8_t> m_areas;
};

/// 64-bit FNV-1a of a byte range, continuing from `seed`.
uint64_t NavHashBytes(const void* data, std::size_t size, uint64_t seed = 14695981039346656037ull);

}  // namespace eng
