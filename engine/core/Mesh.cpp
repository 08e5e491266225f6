/*
 * Maintains a mesh's derived data, normals and bounds, and checks that its arrays agree. The
 * methods that change the mesh end with MarkModified, while Validate only reads. Normals and
 * bounds are not refreshed by themselves, so recalculate them after changing vertices.
 */
#include "engine/core/Mesh.h"

#include <fmt/format.h>

namespace eng {

void Mesh::Clear() {
    vertices.clear();
    normals.clear();
    uv.clear();
    colors.clear();
    triangles.clear();
    bounds = {};
    MarkModified();
}

void Mesh::RecalculateNormals() {
    normals.assign(vertices.size(), Vector3::Zero());
    const std::size_t n = vertices.size();
    // Stops before an incomplete last triangle: with 7 indices it handles 0 to 2 and 3 to 5 and
    // ignores the seventh.
    for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
        const auto a = static_cast<std::size_t>(triangles[t]), b = static_cast<std::size_t>(triangles[t + 1]),
                   c = static_cast<std::size_t>(triangles[t + 2]);
        // A negative index became a huge unsigned value in the cast, so this one test skips
        // triangles with indices out of range at either end.
        if (a >= n || b >= n || c >= n) continue;
        // The unnormalised cross product weighs each face by its area.
        const Vector3 face = Vector3::Cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        normals[a] += face;
        normals[b] += face;
        normals[c] += face;
    }
    for (Vector3& v : normals) {
        const Vector3 unit = v.Normalized();
        // Where normalising gives zero, up is used instead, so no vertex keeps a zero normal.
        v = unit == Vector3::Zero() ? Vector3::Up() : unit;
    }
    MarkModified();
}

void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        bounds = {};
    } else {
        // Starts from a real vertex, not the origin: x values of 5 and 7 give 5 to 7, not 0 to 7.
        Vector3 lo = vertices.front(), hi = vertices.front();
        for (const Vector3& v : vertices) {
            lo = Vector3::Min(lo, v);
            hi = Vector3::Max(hi, v);
        }
        bounds = Bounds::FromMinMax(lo, hi);
    }
    MarkModified();
}

bool Mesh::Validate(std::string* why) const {
    auto fail = [why](std::string text) {
        if (why) *why = std::move(text);
        return false;
    };
    if (triangles.size() % 3 != 0)
        return fail(fmt::format("{} triangle indices is not a multiple of 3", triangles.size()));
    for (std::size_t i = 0; i < triangles.size(); ++i)
        if (triangles[i] < 0 || static_cast<std::size_t>(triangles[i]) >= vertices.size())
            return fail(fmt::format("triangle index {} at {} is outside the {} vertices", triangles[i], i, vertices.size()));
    // An empty attribute array counts as absent and passes. The empty string means no problem,
    // which the loop below detects by its first character.
    const auto check = [&](std::size_t size, const char* what) { return size == 0 || size == vertices.size() ? "" : what; };
    for (const char* bad : {check(normals.size(), "normals"), check(uv.size(), "uv"), check(colors.size(), "colors")})
        if (*bad) return fail(fmt::format("{} has a different length than the {} vertices", bad, vertices.size()));
    return true;
}

}  // namespace eng
