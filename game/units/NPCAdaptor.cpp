/*
 * Links the shared NPC behaviour to an enemy soldier: activation finds the soldier on the same
 * object, the ragdoll call sets up its capsule, and the attack strike is passed on as a shot.
 */
#include "game/units/NPCAdaptor.h"

#include "engine/core/ComponentRegistry.h"  // Reflector::Base
#include "engine/core/GameObject.h"
#include "engine/core/Reflector.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "game/ai/NPCController.h"
#include "game/units/EnemyPerson.h"

namespace Korvane {

namespace {
constexpr float kLooseDrag = 1.f;
constexpr float kLooseAngularDrag = 0.05f;
}  // namespace

void NPCAdaptor::Reflect(eng::Reflector& r) {
    r.Base<NPC>().Field("useRigidbody", &NPCAdaptor::useRigidbody);
}

void NPCAdaptor::Activate() {
    role = GetGameObject().GetComponent<EnemyPerson>();
    NPC::Activate();
}

void NPCAdaptor::Ragdoll(bool /*active*/) {
    NPCController* c = Controller();
    eng::Collider* collider = c ? c->GetCollider() : nullptr;
    eng::RigidBody* body = c ? c->GetRigidbody() : nullptr;
    // Collider on and body non-kinematic, so physics moves the capsule and a push can carry it.
    if (useRigidbody) {
        if (collider) collider->SetEnabled(true);
        if (body) {
            body->SetKinematic(false);
            body->SetDrag(kLooseDrag);
            body->SetAngularDrag(kLooseAngularDrag);
        }
    } else {
        if (collider) collider->SetEnabled(false);
        if (body) body->SetKinematic(true);
    }
}

void NPCAdaptor::ApplyAttack() {
    NPC::ApplyAttack();
    // `role` is null when the object has no `EnemyPerson`; then only the base attack runs.
    if (EnemyPerson* person = role.Get()) person->TryAttack();
}

}  // namespace Korvane
