#pragma once
#include "engine/core/Component.h"
#include "engine/core/Mesh.h"
#include "engine/core/MeshPrimitives.h"
#include "engine/core/Ref.h"

namespace eng {

class Reflector;

/// Holds the mesh a MeshRenderer on the same object draws: an asset or run-time mesh through
/// `mesh`, else the shared built-in shape named by `primitive`. Swapping the mesh is one
/// assignment; the holder does not own it.
class MeshFilter final : public Component {
public:
    Ref<Mesh> mesh;
    PrimitiveType primitive = PrimitiveType::None;

    /// The mesh to draw, or null.
    const Mesh* GetMesh() const {
        if (const Mesh* m = mesh.Get()) return m;
        return MeshPrimitives::Shared(primitive);
    }
    void SetMesh(Mesh* m) { mesh = m; }

    static void Reflect(Reflector& r);
};

/// The name the design uses for the mesh holder.
using MeshHolder = MeshFilter;

}  // namespace eng
