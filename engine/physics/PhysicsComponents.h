#pragma once

namespace eng {

class ComponentRegistry;

/// Registers the physics component types (colliders, RigidBody) for scenes and clones.
void RegisterPhysicsComponents(ComponentRegistry& registry);

}  // namespace eng
