#pragma once
#include "engine/core/Ref.h"
#include "engine/core/Texture.h"
#include "engine/ui/Graphic.h"

namespace eng {

/// Draws a whole texture stretched over its rectangle, any kind of texture: in particular a
/// RenderTexture a camera draws into, which sprites (over image textures only) cannot show.
/// Without a texture it draws nothing.
class RawImage : public Graphic {
public:
    static void Reflect(Reflector& r);

    Texture* GetTexture() const { return m_texture.Get(); }
    void SetTexture(Texture* texture);

    void Populate(UiMeshBuilder& builder) override;

private:
    Ref<Texture> m_texture;
};

}  // namespace eng
