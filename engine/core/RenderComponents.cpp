/*
 * Enters the render component types into the given ComponentRegistry, each under a text name.
 * Nothing is registered until RegisterRenderComponents is called, and the order of its lines
 * matters for Renderer and the types built on it.
 */
#include "engine/core/RenderComponents.h"

#include "engine/core/Camera.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Light.h"
#include "engine/core/LineRenderer.h"
#include "engine/core/MeshFilter.h"
#include "engine/core/MeshRenderer.h"
#include "engine/core/ParticleSystem.h"
#include "engine/core/RenderSettings.h"
#include "engine/core/SpriteRenderer.h"
#include "engine/core/WorldText.h"

namespace eng {

void RegisterRenderComponents(ComponentRegistry& registry) {
    registry.Register<Camera>("Camera");
    registry.Register<Light>("Light");
    registry.Register<RenderSettings>("RenderSettings");
    registry.Register<MeshFilter>("MeshFilter");
    // A new Renderer subclass belongs below this line; the fields it takes are listed in
    // Renderer::Reflect.
    registry.Register<Renderer>("Renderer");  // the base first: the others take its fields
    registry.Register<MeshRenderer>("MeshRenderer");
    registry.Register<SpriteRenderer>("SpriteRenderer");
    registry.Register<LineRenderer>("LineRenderer");
    registry.Register<WorldText>("WorldText");
    registry.Register<ParticleSystem>("ParticleSystem");
}

}  // namespace eng
