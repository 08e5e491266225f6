/*
 * Counts the frame and the registered cameras, then marks the world's registry, if there is one,
 * as not drawn.
 */
#include "engine/render/NullRenderer.h"

#include "engine/core/RenderRegistry.h"
#include "engine/core/World.h"

namespace eng {

void NullRenderer::Render(World& world) {
    ++m_stats.frames;
    RenderRegistry* registry = RenderRegistry::Find(world);
    m_stats.cameras = registry ? static_cast<int>(registry->Cameras().size()) : 0;
    if (registry) registry->SetDrawn(false);
}

}  // namespace eng
