#pragma once
#include "engine/core/MeshFilter.h"
#include "engine/core/Renderer.h"

namespace eng {

class Reflector;

/// Draws the mesh of the MeshFilter on the same object with its material.
class MeshRenderer final : public Renderer {
public:
    MeshRenderer() : Renderer(Kind::Mesh) {}

    /// The mesh drawn (through the object's MeshFilter), or null.
    const Mesh* GetMesh() const;

    static void Reflect(Reflector& r);

private:
    mutable Ref<MeshFilter> m_filter;  // found lazily; the Ref reads empty if it is removed
};

}  // namespace eng
