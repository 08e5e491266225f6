#pragma once
#include <memory>
#include <string>

#include "engine/core/Bounds.h"
#include "engine/core/Component.h"
#include "engine/core/Material.h"
#include "engine/core/Ref.h"

namespace eng {

class Reflector;
class RenderRegistry;

/// Base of everything that draws: meshes, sprites, lines, text, particles. A renderer is drawn
/// while it is live (enabled on an active object) and its layer is in the camera's culling
/// mask. It shares `material` until `GetMaterial` asks for a per-object copy.
class Renderer : public Component {
public:
    enum class Kind { Mesh, Sprite, Line, Text, Particles };

    ~Renderer() override;

    Kind GetKind() const { return m_kind; }
    bool IsEnabled() const { return IsEnabledSelf(); }
    void SetEnabled(bool enabled) { SetEnabledInternal(enabled); }

    Ref<Material> material;                    ///< shared; empty: the built-in default
    std::string sortingLayerName = "Default";  ///< kept for content; ordering uses sortingOrder
    int sortingOrder = 0;                      ///< among transparent things, higher draws later
    bool castShadows = true;
    bool receiveShadows = true;

    /// This renderer's own copy of its material, made on the first call (from the shared one or
    /// the default), so changes affect this object only.
    Material* GetMaterial();
    /// The material drawn with: the instance, else the shared one, else null (use the default).
    const Material* GetSharedMaterial() const;
    void SetSharedMaterial(Material* m);
    /// What is drawn with: GetSharedMaterial, else the default for this kind.
    const Material& DrawMaterial() const;
    /// Lit for meshes, additive soft dots for particles, alpha-blended for the rest.
    static const Material& DefaultMaterial(Kind kind);

    static void Reflect(Reflector& r);

protected:
    explicit Renderer(Kind kind) : m_kind(kind) {}
    void OnComponentEnable() override;
    void OnComponentDisable() override;

private:
    friend class RenderRegistry;
    Kind m_kind;
    std::unique_ptr<Material> m_instance;
    int m_registryIndex = -1;
};

}  // namespace eng
