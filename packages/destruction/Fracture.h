#pragma once
// Breaks a closed mesh into closed chunks, the way a prop shatters.
//
// How this works: the mesh is split into its solids (triangles joined through shared corner
// positions and of one colour; a model made of shapes is a set of such solids, each convex).
// Corners that weld together are snapped to one exact position first. Seed points scattered
// through the mesh's bounds on a jittered grid give Voronoi-like cells: the cell of a seed is
// everything nearer to it than to any other seed, an intersection of half-spaces. Each solid
// is clipped by the planes of each cell: every face polygon is cut against the plane, and the
// opening is closed by cap polygons chained from the kept faces' edges that lie in the plane,
// taken the other way round, so caps and faces meet edge for edge. A convex solid cut by a
// plane stays a closed convex solid, so every chunk is closed and the chunks' volumes add up to
// the mesh's. An edge's cut point is computed from its endpoints in a fixed order, so the two
// faces sharing the edge get the very same point. Caps take the solid's colour a shade darker
// (the inside of the wood).
//
// A solid that is not convex still comes back closed where its cross-sections are simple
// loops; a cap loop that does not close is left open. Work is done once per mesh; callers
// cache the result (FractureCache).

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Mesh.h"
#include "engine/core/Vector3.h"

namespace pkg {

class Fracture {
public:
    /// One triangle of the mesh to break, corners wound clockwise seen from the front.
    struct Triangle {
        eng::Vector3 a, b, c;
        eng::Color color = eng::Color::White();
    };
    /// A piece of the broken mesh: flat-shaded triangles in the input's space, with the
    /// centroid of its volume.
    struct Chunk {
        std::unique_ptr<eng::Mesh> mesh;
        eng::Vector3 centroid;
        float volume = 0.f;
    };

    /// The triangles of `mesh` (white where it has no colours).
    static std::vector<Triangle> TrianglesOf(const eng::Mesh& mesh);
    /// Splits `triangles` into at most `cells` chunks (fewer where a cell holds nothing);
    /// the same input, count and seed give the same chunks. [Limit: cells 1 to 64]
    static std::vector<Chunk> Split(const std::vector<Triangle>& triangles, int cells, std::uint32_t seed);
    /// Volume enclosed by closed, outward-wound triangles (negative when wound inside out).
    static float Volume(const std::vector<Triangle>& triangles);
    static float Volume(const eng::Mesh& mesh);
};

}  // namespace pkg
