#pragma once

namespace eng {

class ComponentRegistry;

/// Registers the scene-facing render types of engine/core: Camera, Light, RenderSettings,
/// MeshFilter, MeshRenderer, SpriteRenderer, LineRenderer, WorldText, ParticleSystem.
void RegisterRenderComponents(ComponentRegistry& registry);

}  // namespace eng
