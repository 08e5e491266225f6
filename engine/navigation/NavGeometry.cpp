/*
 * Collects the triangles of navigation sources into flat vertex, index and area arrays, and
 * fingerprints them together with the build settings. Add turns a source's box and its indexed
 * triangles into transformed points and passes each triangle to AddTriangle, which keeps the three
 * arrays in step. Hash then chains NavHashBytes over everything, so equal input added in the same
 * order gives an equal value.
 */
#include "engine/navigation/NavGeometry.h"

#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/Mathf.h"
#include "engine/navigation/NavBuildSettings.h"
#include "engine/navigation/NavMeshSource.h"

namespace eng {

// Each byte is mixed in before the multiply, so byte order matters. Passing one result as the next
// seed chains blocks; an empty block returns the seed unchanged.
uint64_t NavHashBytes(const void* data, std::size_t size, uint64_t seed) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    uint64_t h = seed;
    for (std::size_t i = 0; i < size; ++i) {
        h ^= bytes[i];
        h *= 1099511628211ull;
    }
    return h;
}

void NavGeometry::AddTriangle(Vector3 a, Vector3 b, Vector3 c, int area) {
    // Taken before the pushes, so it is the index of this triangle's first vertex. Vertices are
    // not shared: a second triangle uses 3, 4 and 5.
    const int base = VertexCount();
    for (Vector3 v : {a, b, c}) {
        m_vertices.push_back(v.x);
        m_vertices.push_back(v.y);
        m_vertices.push_back(v.z);
    }
    m_triangles.insert(m_triangles.end(), {base, base + 1, base + 2});
    m_areas.push_back(static_cast<uint8_t>(math::Clamp(area, 0, NavMeshSource::MaxArea)));
}

void NavGeometry::Add(const NavMeshSource& source) {
    const Transform& t = source.GetTransform();
    const int area = source.area;
    if (area < 0 || area > NavMeshSource::MaxArea)
        spdlog::warn("NavMeshSource on '{}': area {} is outside 0..{}; clamped", source.GetName(), area,
                     NavMeshSource::MaxArea);
    if (source.box) {
        const Vector3 h = source.size * 0.5f;
        const Vector3 c = source.center;
        // Corner i has x from bit 0, y from bit 1, z from bit 2.
        Vector3 p[8];
        // Corner 6 is binary 110, so it lies at -x, +y, +z. Each corner is transformed separately,
        // which carries rotation and scale into the box.
        for (int i = 0; i < 8; ++i)
            p[i] = t.TransformPoint(c + Vector3{(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z});
        // Quads wound so cross(b - a, c - a) points out of the box.
        static constexpr int kFaces[6][4] = {
            {2, 6, 7, 3},  // +y (top)
            {0, 1, 5, 4},  // -y
            {1, 3, 7, 5},  // +x
            {0, 4, 6, 2},  // -x
            {4, 5, 7, 6},  // +z
            {0, 2, 3, 1},  // -z
        };
        for (const auto& f : kFaces) {
            AddTriangle(p[f[0]], p[f[1]], p[f[2]], area);
            AddTriangle(p[f[0]], p[f[2]], p[f[3]], area);
        }
    }
    const int n = static_cast<int>(source.vertices.size());
    // Integer division drops an incomplete last triangle: 8 indices give 6.
    const std::size_t count = source.indices.size() / 3 * 3;
    if (count != source.indices.size())
        spdlog::warn("NavMeshSource on '{}': {} indices is not a multiple of 3; the rest is ignored",
                     source.GetName(), source.indices.size());
    for (std::size_t i = 0; i < count; i += 3) {
        const int a = source.indices[i], b = source.indices[i + 1], c = source.indices[i + 2];
        // Must come before the vertex lookups below. One bad triangle is dropped and the rest are
        // still added.
        if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) {
            spdlog::warn("NavMeshSource on '{}': triangle {} uses a vertex outside 0..{}; skipped",
                         source.GetName(), i / 3, n - 1);
            continue;
        }
        AddTriangle(t.TransformPoint(source.vertices[a]), t.TransformPoint(source.vertices[b]),
                    t.TransformPoint(source.vertices[c]), area);
    }
}

// Hashes raw bytes, so the settings struct has to stay free of padding and pointers for equal
// settings to hash alike. The counts go in ahead of the arrays to mark where one ends and the next
// begins.
uint64_t NavGeometry::Hash(const NavBuildSettings& settings) const {
    uint64_t h = NavHashBytes(&settings, sizeof settings);
    const uint64_t counts[2] = {m_vertices.size(), m_areas.size()};
    h = NavHashBytes(counts, sizeof counts, h);
    h = NavHashBytes(m_vertices.data(), m_vertices.size() * sizeof(float), h);
    h = NavHashBytes(m_triangles.data(), m_triangles.size() * sizeof(int), h);
    return NavHashBytes(m_areas.data(), m_areas.size(), h);
}

}  // namespace eng
