/*
 * Turns contacts and blasts into damage on the prop's pkg::Destructible. Trigger and collision
 * contacts both end in HandleCollier, which filters out what must not break the prop, while blasts
 * enter through DestroyBySplash with no filter and no sound. Both ask IsBroken first, so one prop
 * reacts once even when several contacts arrive together.
 */
#include "game/level/DestructibleObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflector.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RigidBody.h"
#include "game/core/Constant.h"
#include "game/level/DestructiblePieces.h"
#include "game/level/DestructibleSound.h"

namespace Korvane {

void DestructibleObject::Reflect(eng::Reflector& r) { r.Field("destructible", &DestructibleObject::destructible); }

void DestructibleObject::Awake() {
    // A component assigned beforehand wins; the lookup on this object fills in when there is none.
    if (!destructible.Get()) destructible = GetComponent<pkg::Destructible>();
    if (pkg::Destructible* d = destructible.Get()) d->onDestroyed.AddListener(this, &DestructibleObject::OnDestroyed);
}

void DestructibleObject::OnEnable() {
    eng::Collider* collider = GetComponent<eng::Collider>();
    if (!collider) return;
    collider->SetTrigger(false);
    if (eng::RigidBody* body = collider->AttachedRigidBody()) body->SetUseGravity(true);
}

void DestructibleObject::OnCollisionEnter(const eng::Collision& collision) {
    if (collision.collider) HandleCollier(*collision.collider);
}

bool DestructibleObject::IsBroken() const {
    const pkg::Destructible* d = destructible.Get();
    // Covers both ways of breaking: a prop without the package component counts as broken from the
    // moment its destruction is requested.
    return GetGameObject().IsDestroyRequested() || (d && d->IsBroken());
}

void DestructibleObject::HandleCollier(eng::Collider& other) {
    if (IsBroken()) return;
    // Searches the parents too, because the collider that touched may sit on a child of the other
    // prop or debris group.
    if (other.GetComponentInParent<DestructibleObject>() || other.GetComponentInParent<DestructiblePieces>()) return;
    // Colliders without a body, such as fixed ground, do not break the prop, so it can fall and
    // rest on them.
    if (!other.AttachedRigidBody()) return;
    DestructibleSound::PlayAt(Constant::GameDef::woodBrokenSoundID, GetTransform().GetPosition());
    if (pkg::Destructible* d = destructible.Get()) d->ApplyDamage(BreakDamage);
    else eng::Object::Destroy(&GetGameObject());
}

void DestructibleObject::DestroyBySplash() {
    if (IsBroken()) return;
    if (pkg::Destructible* d = destructible.Get()) d->ApplyDamage(BreakDamage);
}

}  // namespace Korvane
