/*
 * Looks up the sibling MeshFilter on demand and remembers it through a Ref.
 */
#include "engine/core/MeshRenderer.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

namespace eng {

void MeshRenderer::Reflect(Reflector& r) { r.Base<Renderer>(); }

const Mesh* MeshRenderer::GetMesh() const {
    MeshFilter* filter = m_filter.Get();
    if (!filter) {
        filter = GetComponent<MeshFilter>();
        // A failed search stores null, so a filter added later is still found.
        m_filter = filter;
    }
    return filter ? filter->GetMesh() : nullptr;
}

}  // namespace eng
