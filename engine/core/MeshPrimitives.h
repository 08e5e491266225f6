#pragma once
#include <memory>
#include <string_view>

#include "engine/core/Mesh.h"

namespace eng {

enum class PrimitiveType { None, Cube, Sphere, Cylinder, Capsule, Plane, Quad, Cone };

/// Built-in shapes, centred on the origin unless said otherwise, with normals, uv and bounds:
///   Cube      1 × 1 × 1, hard edges
///   Sphere    diameter 1
///   Cylinder  radius 0.5, height 2 (y from -1 to 1), flat caps
///   Capsule   radius 0.5, height 2 overall
///   Plane     10 × 10 in x/z facing +y, 10 × 10 cells
///   Quad      1 × 1 in x/y facing -z (towards a camera looking along +z)
///   Cone      base radius 0.5 at y = 0, apex at y = 1
/// Segment counts are kept low on purpose: this is a low-poly game.
class MeshPrimitives {
public:
    static std::unique_ptr<Mesh> Create(PrimitiveType type);
    /// One shared instance per type for the life of the process (renderers use these for
    /// "primitive" mesh filters). Null for None. Do not edit it; create your own instead.
    static const Mesh* Shared(PrimitiveType type);
    [[nodiscard]] static bool TryParse(std::string_view name, PrimitiveType& out);

    static std::unique_ptr<Mesh> Cube();
    static std::unique_ptr<Mesh> Sphere(int segments = 14, int rings = 8);
    static std::unique_ptr<Mesh> Cylinder(int segments = 14);
    static std::unique_ptr<Mesh> Capsule(int segments = 14, int rings = 8);
    static std::unique_ptr<Mesh> Plane(int cells = 10);
    static std::unique_ptr<Mesh> Quad();
    static std::unique_ptr<Mesh> Cone(int segments = 14);
};

}  // namespace eng
