/*
 * Draws one texture over the whole rectangle with the full 0..1 UV range, and marks the graphic
 * dirty on each SetTexture, even for the same texture.
 */
#include "engine/ui/RawImage.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiMeshBuilder.h"

namespace eng {

void RawImage::Reflect(Reflector& r) { r.Base<Graphic>(); }

void RawImage::SetTexture(Texture* texture) {
    m_texture = texture;
    SetDirty();
}

void RawImage::Populate(UiMeshBuilder& builder) {
    if (const Texture* texture = m_texture.Get())
        builder.AddRect(GetRectTransform().GetRect(), Rect{0.f, 0.f, 1.f, 1.f}, DrawColor(), texture);
}

}  // namespace eng
