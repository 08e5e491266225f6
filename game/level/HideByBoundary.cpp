/*
 * Clears away whatever leaves the trigger, hiding entities and destroying other objects.
 */
#include "game/level/HideByBoundary.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflector.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "framework/log/Log.h"
#include "game/entity/Entity.h"
#include "game/entity/EntityExtension.h"

namespace Korvane {

void HideByBoundary::Reflect(eng::Reflector&) {}

void HideByBoundary::OnTriggerExit(eng::Collider& other) {
    // The object that crossed: the body the collider moves with, else the collider's own.
    eng::GameObject& object =
        other.AttachedRigidBody() ? other.AttachedRigidBody()->GetGameObject() : other.GetGameObject();
    // The search includes parents, so a body on a child part still hides the entity it belongs to
    // instead of being destroyed as a stray.
    if (const Entity* entity = object.GetComponentInParent<Entity>()) {
        EntityExtension::HideEntity(*entity);
        return;
    }
    fw::Log::Warning("'{}' left the boundary '{}': only entities may be used there; it is destroyed.",
                     object.GetName(), GetGameObject().GetName());
    // This takes the body's whole object when there is one, not just the collider's part.
    eng::Object::Destroy(&object);
}

}  // namespace Korvane
