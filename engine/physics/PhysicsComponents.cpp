/*
 * Enters the physics component types into the caller's registry under text names, going from base
 * to derived within the collider and joint families, so a derived type finds its base's fields
 * already registered.
 */
#include "engine/physics/PhysicsComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"

namespace eng {

void RegisterPhysicsComponents(ComponentRegistry& registry) {
    registry.Register<Collider>("Collider");  // the base first: the shapes take its fields over
    // The shapes need only come after Collider, so a new one can join anywhere below it; above it,
    // there would be no base fields to take over.
    registry.Register<BoxCollider>("BoxCollider");
    registry.Register<SphereCollider>("SphereCollider");
    registry.Register<CapsuleCollider>("CapsuleCollider");
    registry.Register<MeshCollider>("MeshCollider");
    registry.Register<RigidBody>("RigidBody");
    registry.Register<Joint>("Joint");  // the base first, as for colliders
    registry.Register<CharacterJoint>("CharacterJoint");
    registry.Register<HingeJoint>("HingeJoint");
}

}  // namespace eng
