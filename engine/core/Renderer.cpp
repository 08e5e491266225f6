/*
 * Resolves which material a renderer draws with and keeps it listed in the world's RenderRegistry
 * while enabled. A private instance wins over the shared `material`, which wins over the default
 * for the kind.
 */
#include "engine/core/Renderer.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/RenderRegistry.h"

namespace eng {

Renderer::~Renderer() = default;

void Renderer::Reflect(Reflector& r) {
    r.Field("material", &Renderer::material)
        .Field("sortingLayerName", &Renderer::sortingLayerName)
        .Field("sortingOrder", &Renderer::sortingOrder)
        .Field("castShadows", &Renderer::castShadows)
        .Field("receiveShadows", &Renderer::receiveShadows);
}

Material* Renderer::GetMaterial() {
    if (!m_instance) {
        const Material* source = material.Get();
        // Cloned once, so later edits to the shared material, or assigning `material` directly, do
        // not reach this renderer while the instance exists.
        m_instance = (source ? *source : DefaultMaterial(m_kind)).Clone();
    }
    return m_instance.get();
}

const Material& Renderer::DefaultMaterial(Kind kind) {
    switch (kind) {
        case Kind::Mesh: return Material::DefaultLit();
        case Kind::Particles: return Material::DefaultParticle();
        default: return Material::DefaultTransparent();
    }
}

const Material& Renderer::DrawMaterial() const {
    if (const Material* m = GetSharedMaterial()) return *m;
    return DefaultMaterial(m_kind);
}

const Material* Renderer::GetSharedMaterial() const { return m_instance ? m_instance.get() : material.Get(); }

void Renderer::SetSharedMaterial(Material* m) {
    material = m;
    // Drops the private copy so the new shared material shows; pointers returned earlier by
    // GetMaterial dangle from here.
    m_instance.reset();
}

void Renderer::OnComponentEnable() { RenderRegistry::Of(GetWorld()).Add(*this); }

void Renderer::OnComponentDisable() {
    if (RenderRegistry* registry = RenderRegistry::Find(GetWorld())) registry->Remove(*this);
}

}  // namespace eng
