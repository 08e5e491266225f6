/*
 * Passes the frame's render call on to one owned renderer, with a NullRenderer standing in
 * whenever none is given, so Render() can call through the pointer without a check.
 */
#include "engine/render/RenderSystem.h"

#include "engine/render/NullRenderer.h"

namespace eng {

RenderSystem::RenderSystem() : m_renderer(std::make_unique<NullRenderer>()) {}
RenderSystem::RenderSystem(std::unique_ptr<IRenderer> renderer) { SetRenderer(std::move(renderer)); }
RenderSystem::~RenderSystem() = default;

void RenderSystem::Render(World& world) { m_renderer->Render(world); }

void RenderSystem::SetRenderer(std::unique_ptr<IRenderer> renderer) {
    m_renderer = renderer ? std::move(renderer) : std::make_unique<NullRenderer>();
}

}  // namespace eng
