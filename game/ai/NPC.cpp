/*
 * Switches a unit between an animated body and a physical one, and keeps the child poses needed to
 * put it back together. Awake links the controller and sound source and then records those poses.
 * Activate and Deactivate notify the parts and hand over to Ragdoll, which sets colliders, bodies,
 * drag and animator. Neither of them restores poses: that happens through Restore, which Recycle
 * calls.
 */
#include "game/ai/NPC.h"

#include "engine/animation/Animator.h"
#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Reflector.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "game/ai/IReactivate.h"
#include "game/ai/NPCController.h"

namespace Korvane {

namespace {
constexpr float kLooseDrag = 1.f;
constexpr float kLooseAngularDrag = 0.05f;
constexpr float kHeldDrag = 999.f;

// The `true` includes inactive objects, so parts that an earlier Deactivate switched off are still
// found by the next Activate.
void CollectParts(const eng::GameObject& root, std::vector<IReactivate*>& parts) {
    root.GetComponentsInChildren<IReactivate>(parts, true);
}
}  // namespace

void NPC::Reflect(eng::Reflector& r) {
    r.Field("controller", &NPC::controller)
        .Field("ragdoll", &NPC::ragdoll)
        .Field("roar", &NPC::roar)
        .Field("attackSounds", &NPC::attackSounds)
        .Field("audioSource", &NPC::audioSource);
}

void NPC::Awake() {
    if (!controller) controller = GetComponentInChildren<NPCController>(true);
    // A controller that woke before its root was built finds its NPC here.
    if (NPCController* c = controller.Get(); c && !c->npc) c->npc = this;
    // A source set beforehand wins. Otherwise it comes from the controller's object, which is the
    // one that moves, and from this object only when there is no controller.
    if (!audioSource) {
        if (NPCController* c = controller.Get())
            audioSource = c->GetComponent<eng::SoundSource>();
        else
            audioSource = GetComponent<eng::SoundSource>();
    }
    Record();
}

eng::Transform& NPC::Transform() const {
    if (const NPCController* c = controller.Get()) return c->GetTransform();
    return GetTransform();
}

void NPC::Record() {
    // Clearing first makes a second Record replace the old poses instead of adding duplicates.
    record_trans.clear();
    std::vector<eng::Transform*> all;
    GetGameObject().GetComponentsInChildren<eng::Transform>(all, true);
    for (eng::Transform* t : all) {
        // The root's own pose is left out so that Restore rebuilds the body without moving the
        // unit from where it was placed.
        if (t == &GetTransform()) continue;
        record_trans.emplace_back(t, TransformRecord{t->GetLocalPosition(), t->GetLocalRotation(), t->GetLocalScale()});
    }
}

void NPC::Restore() {
    for (const auto& [ref, pose] : record_trans) {
        eng::Transform* t = ref.Get();
        if (!t) continue;
        t->SetLocalPosition(pose.localPosition);
        t->SetLocalRotation(pose.localRotation);
        t->SetLocalScale(pose.localScale);
    }
}

bool NPC::HasRecord(const eng::Transform& child) const {
    for (const auto& entry : record_trans)
        if (entry.first.Get() == &child) return true;
    return false;
}

void NPC::Activate() {
    SetEnabled(true);
    std::vector<IReactivate*> parts;
    CollectParts(GetGameObject(), parts);
    for (IReactivate* part : parts) {
        // Going inactive first resets a part that is still running. For the controller this drops
        // the old destination while its agent is enabled, so the next SetTarget plans afresh.
        part->OnInactive();
        part->OnActive();
    }
    Ragdoll(false);
}

void NPC::Deactivate() {
    std::vector<IReactivate*> parts;
    CollectParts(GetGameObject(), parts);
    // The parts stop before the body turns physical, so the controller's agent is already disabled
    // when physics takes over.
    for (IReactivate* part : parts) part->OnInactive();
    Ragdoll(true);
    SetEnabled(false);
}

void NPC::Ragdoll(bool active) {
    NPCController* c = controller.Get();
    eng::Collider* ownCollider = c ? c->GetCollider() : nullptr;
    eng::Animator* ownAnimator = c ? c->GetAnimator() : nullptr;
    eng::Transform* root = ragdoll.Get();
    // Without a ragdoll root the same collider and animator serve both modes, so only the drag
    // changes and the method ends here.
    if (!root) {
        if (ownCollider) ownCollider->SetEnabled(true);
        if (ownAnimator) ownAnimator->SetEnabled(true);
        if (eng::RigidBody* body = c ? c->GetRigidbody() : nullptr) {
            body->SetDrag(active ? kLooseDrag : kHeldDrag);
            body->SetAngularDrag(active ? kLooseAngularDrag : kHeldDrag);
        }
        return;
    }
    std::vector<eng::Collider*> colliders;
    root->GetGameObject().GetComponentsInChildren<eng::Collider>(colliders, true);
    // The controller's own collider and body may lie under the ragdoll root. Both loops pass over
    // them because the collider needs the opposite state, set at the end.
    for (eng::Collider* collider : colliders)
        if (collider != ownCollider) collider->SetEnabled(active);
    std::vector<eng::RigidBody*> bodies;
    root->GetGameObject().GetComponentsInChildren<eng::RigidBody>(bodies, true);
    for (eng::RigidBody* body : bodies)
        if (!c || body != c->GetRigidbody()) body->SetKinematic(!active);
    if (ownCollider) ownCollider->SetEnabled(!active);
    if (ownAnimator) ownAnimator->SetEnabled(!active);
}

void NPC::ApplyHitForce(const Hit& hit) {
    const eng::Collider* collider = hit.collider.Get();
    if (eng::RigidBody* body = collider ? collider->AttachedRigidBody() : nullptr)
        body->AddForceAtPosition(hit.force, hit.point);
}

void NPC::ApplyExplosionForce(const Explosive& explosive) {
    const eng::Collider* collider = explosive.collider.Get();
    if (eng::RigidBody* body = collider ? collider->AttachedRigidBody() : nullptr)
        body->AddExplosionForce(explosive.explosionForce, explosive.explosionPoint, explosive.damageRadius);
}

void NPC::PlayRoarAudio() {
    eng::SoundSource* source = audioSource.Get();
    eng::SoundClip* clip = roar.Get();
    if (source && clip) source->PlayOnce(clip);
}

void NPC::PlayAttackAudio() {
    eng::SoundSource* source = audioSource.Get();
    // An empty list must leave here, since the pick below needs at least one clip. The range
    // excludes its upper end: three clips give 0, 1 or 2.
    if (!source || attackSounds.empty()) return;
    const int pick = eng::Random::Range(0, static_cast<int>(attackSounds.size()));
    if (eng::SoundClip* clip = attackSounds[static_cast<size_t>(pick)].Get()) source->PlayOnce(clip);
}

}  // namespace Korvane
