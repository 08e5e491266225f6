/*
 * Registers the line's points, space and loop flags, widths and colours with a Reflector under
 * string names, chained after the Renderer base; fields not listed here are not registered by it.
 */
#include "engine/core/LineRenderer.h"

#include "engine/core/ComponentRegistry.h"

namespace eng {

void LineRenderer::Reflect(Reflector& r) {
    r.Base<Renderer>()
        .Field("positions", &LineRenderer::positions)
        .Field("useWorldSpace", &LineRenderer::useWorldSpace)
        .Field("loop", &LineRenderer::loop)
        .Field("startWidth", &LineRenderer::startWidth)
        .Field("endWidth", &LineRenderer::endWidth)
        .Field("startColor", &LineRenderer::startColor)
        .Field("endColor", &LineRenderer::endColor);
}

}  // namespace eng
