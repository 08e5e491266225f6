#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Bounds.h"
#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace eng {

/// Triangle geometry in the object's own space. Triangles are index triples wound clockwise as
/// seen from their front (left-handed world), so a face normal is Cross(b - a, c - a).
/// `normals`, `uv` and `colors` are per vertex and optional (missing ones read as up, zero and
/// white). Code that builds a mesh at run time edits the arrays and then calls
/// `RecalculateNormals` / `RecalculateBounds` (or `MarkModified`) so the renderer re-uploads it.
class Mesh final : public Asset {
public:
    explicit Mesh(std::string name = "Mesh") : Asset(std::move(name)) {}

    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uv;
    std::vector<Color> colors;
    std::vector<int> triangles;
    Bounds bounds;  ///< of the vertices, kept by RecalculateBounds

    /// Empties every array (capacity kept, so a mesh rebuilt every frame stops allocating).
    void Clear();
    /// Smooth normals: each vertex gets the area-weighted mean of the faces that use it. Split
    /// vertices (as the primitives use for hard edges) stay hard.
    void RecalculateNormals();
    void RecalculateBounds();
    /// Tells the renderer the arrays changed.
    void MarkModified() { ++m_version; }
    uint32_t Version() const { return m_version; }

    int VertexCount() const { return static_cast<int>(vertices.size()); }
    int TriangleCount() const { return static_cast<int>(triangles.size() / 3); }
    /// False (with the reason) when the triangle list is not a multiple of three, an index is
    /// out of range, or a per-vertex array has the wrong length.
    bool Validate(std::string* why = nullptr) const;

private:
    uint32_t m_version = 1;
};

}  // namespace eng
