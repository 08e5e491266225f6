#pragma once
// Turns parts into flat-shaded triangles: every face has its own vertices, so each keeps its
// own normal (the low-poly look), and every vertex carries its part's colour.

#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "tools/modelgen/ModelList.h"

namespace korvane_modelgen {

/// Triangles in engine space, wound clockwise seen from the front (the engine's rule).
struct MeshData {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec4> colors;  ///< sRGB
};

class MeshBuilder {
public:
    explicit MeshBuilder(MeshData& out) : m_out(out) {}
    /// Appends the part's triangles, placed by `transform` (the part's own, already combined
    /// with its node's offset).
    void Add(const Part& part, const glm::mat4& transform);

private:
    // Unit-space shape points go through the taper/shear and the transform before use.
    glm::vec3 Place(glm::vec3 p) const;
    // One face; `inside` is a point behind it, which fixes the winding whatever the transform.
    void Tri(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 inside);
    void Quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 inside);
    void Box();
    void Bevel();
    void Cylinder(bool alongX);
    void Cone();
    void Sphere();
    void Wedge();
    void Ring();

    MeshData& m_out;
    const Part* m_part = nullptr;
    glm::mat4 m_transform{1.f};
};

}  // namespace korvane_modelgen
