/*
 * Scatters a broken prop's bodies, then lowers the whole group out of sight. Start pushes the
 * bodies and schedules DestroySelf, which freezes them and sets m_sinking. Until that flag is set,
 * Update leaves the group alone; afterwards it moves the group's own transform down each frame.
 */
#include "game/level/DestructiblePieces.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Reflector.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"

namespace Korvane {

void DestructiblePieces::Reflect(eng::Reflector& /*r*/) {}

void DestructiblePieces::Start() {
    std::vector<eng::RigidBody*> bodies;
    GetGameObject().GetComponentsInChildren(bodies);
    for (eng::RigidBody* body : bodies) {
        // A body already moving at 2 or more keeps its motion unchanged.
        if (body->GetSpeed() >= SlowSpeed) continue;
        const eng::Vector3 push{eng::Random::Range(PushMin, PushMax), eng::Random::Range(PushMin, PushMax),
                                eng::Random::Range(PushMin, PushMax)};
        body->AddForce(push);
    }
    ScheduleCall("DestroySelf", [this] { DestroySelf(); }, LifeTime);
}

void DestructiblePieces::DestroySelf() {
    // A direct call may come before the scheduled one; the later call then returns here, so the
    // freeze happens once.
    if (m_sinking) return;
    m_sinking = true;
    std::vector<eng::Collider*> colliders;
    GetGameObject().GetComponentsInChildren(colliders);
    for (eng::Collider* collider : colliders) collider->SetEnabled(false);
    std::vector<eng::RigidBody*> bodies;
    GetGameObject().GetComponentsInChildren(bodies);
    // Held still, so the pieces go down with the group instead of drifting on at their last
    // speed.
    for (eng::RigidBody* body : bodies) {
        body->SetUseGravity(false);
        body->SetVelocity({});
        body->SetAngularVelocity({});
        body->SetKinematic(true);
    }
}

void DestructiblePieces::Update() {
    if (!m_sinking || GetGameObject().IsDestroyRequested()) return;
    eng::Transform& transform = GetTransform();
    eng::Vector3 position = transform.GetPosition();
    position.y -= SinkSpeed * eng::Time::DeltaTime();
    transform.SetPosition(position);
    // The limit is a world height, so the sinking time depends on the start: from y = 0 it takes 1
    // second, from y = 6 it takes 3.
    if (position.y <= GoneHeight) eng::Object::Destroy(&GetGameObject());
}

}  // namespace Korvane
