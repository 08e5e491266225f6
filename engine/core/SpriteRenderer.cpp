/*
 * Describes the component's own fields to the reflector by name, after declaring Renderer as the
 * base type.
 */
#include "engine/core/SpriteRenderer.h"

#include "engine/core/ComponentRegistry.h"

namespace eng {

void SpriteRenderer::Reflect(Reflector& r) {
    r.Base<Renderer>()
        .Field("sprite", &SpriteRenderer::sprite)
        .Field("color", &SpriteRenderer::color)
        .Field("flipX", &SpriteRenderer::flipX)
        .Field("flipY", &SpriteRenderer::flipY);
}

}  // namespace eng
