/*
 * Takes an NPC's car from show to wreck. `OnInit` pairs the unit with an AI if it finds a
 * controller, and the methods after it test both for null. While the AI runs, each update lets it
 * act first and then lines the body up with the weapon. Death comes in two parts: `OnDead`
 * switches the unit off and pushes it, and the `Dying` routine finishes the job once the wreck
 * rests.
 */
#include "game/units/NPCChariot.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/core/Wait.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "game/core/GameEntry.h"
#include "game/progress/ItemComponent.h"
#include "game/units/Bullet.h"
#include "game/units/Weapon.h"

namespace Korvane {

namespace {
constexpr float kSettleDelay = 0.1f;   // [s] before the wreck may count as settled
constexpr float kSettledSpeed = 1.f;   // [m/s] per horizontal axis
constexpr float kSettleLimit = 3.f;    // [s] a wreck still sliding then (wedged, spinning) counts as settled

// Null when the unit has no collider or the collider belongs to no body; callers must check.
eng::RigidBody* BodyOf(const TargetableObject& unit) {
    const eng::Collider* collider = unit.CachedCollider();
    return collider ? collider->AttachedRigidBody() : nullptr;
}
}  // namespace

void NPCChariot::OnInit(const fw::UserData& userData) {
    Chariot::OnInit(userData);
    m_Controller = GetGameObject().GetComponentInChildren<NPCController>(true);
    if (NPCController* c = m_Controller.Get()) m_AI = std::make_unique<ChariotAI>(*this, *c);
}

void NPCChariot::StartDriving() {
    if (eng::RigidBody* body = BodyOf(*this)) body->SetFreezeRotation(true);
    if (NPCController* c = m_Controller.Get()) {
        // The agent walks the mesh surface; the car's grounded height rides on top of it.
        if (eng::NavAgent* agent = c->Agent(); agent && &agent->GetTransform() == &GetTransform())
            agent->baseOffset = GetTransform().GetLocalPosition().y;
        c->OnActive();
    }
}

// Does nothing for a unit without an AI or a record, or for a dead one, so a wreck waiting in
// `Dying` cannot be set driving again.
void NPCChariot::ActivateAI() {
    if (m_AI && HasRecord() && !IsDead()) m_AI->Start();
}

void NPCChariot::OnHide(bool isShutdown, const fw::UserData& userData) {
    Chariot::OnHide(isShutdown, userData);
    // Also ends a `Dying` that is still waiting, so a wreck hidden early neither explodes nor
    // drops its reward later.
    StopAllRoutines();
    // A unit hidden alive (end of stage) leaves no machine running into its next show.
    if (m_AI) m_AI->Stop();
    if (NPCController* c = m_Controller.Get()) c->OnInactive();
}

void NPCChariot::OnAttached(fw::EntityLogic* child, eng::Transform* parentTransform, const fw::UserData& userData) {
    Chariot::OnAttached(child, parentTransform, userData);
    // Enemies show where they look.
    if (Korvane::Weapon* weapon = Weapon()) weapon->RenderFOV(true);
}

void NPCChariot::AlignBody(eng::Transform& car, const eng::Transform& weapon) {
    const eng::Vector3 carForward = car.Forward();
    const eng::Vector3 weaponForward = weapon.Forward();
    if (eng::Vector3::Angle(carForward, weaponForward) <= AlignStep) return;
    const float sign = eng::Vector3::Cross(carForward, weaponForward).y > 0.f ? 1.f : -1.f;
    car.Rotate(eng::Vector3::Up(), sign * AlignStep);
}

void NPCChariot::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    Chariot::OnUpdate(elapseSeconds, realElapseSeconds);
    if (!m_AI || !m_AI->IsRunning()) return;
    m_AI->Update();
    const Korvane::Weapon* weapon = Weapon();
    if (m_AI->Target() && weapon && weapon->ViewTarget()) AlignBody(GetTransform(), weapon->GetTransform());
}

// A weapon that already sees a target keeps it. A bullet is traced back to its owner, because the
// bullet itself is no lasting thing to aim at; attackers that are neither bullet nor car change
// nothing.
void NPCChariot::TurnWeaponOnAttacker(Korvane::Weapon* weapon, Entity* attacker) {
    if (!weapon || weapon->ViewTarget() || !attacker) return;
    if (const auto* bullet = dynamic_cast<const Bullet*>(attacker)) {
        if (Entity* owner = bullet->Owner()) weapon->SetTarget(&owner->GetTransform());
    } else if (dynamic_cast<const Chariot*>(attacker)) {
        weapon->SetTarget(&attacker->GetTransform());
    }
}

void NPCChariot::ApplyDamage(Entity* attacker, float damageHP, DamageType damageType, int HitEffectID,
                             int HitSoundID) {
    Chariot::ApplyDamage(attacker, damageHP, damageType, HitEffectID, HitSoundID);
    // A wreck's weapon is out: it must not wake up aiming at the last shooter.
    if (!IsDead()) TurnWeaponOnAttacker(Weapon(), attacker);
}

eng::Vector3 NPCChariot::DeathPush(Entity* attacker) {
    const auto* bullet = dynamic_cast<const Bullet*>(attacker);
    if (!bullet || bullet->HitForce() <= 0.f) return {};
    return bullet->GetTransform().Forward() * bullet->HitForce();
}

// Does not call the base `OnDead` here: that would end the unit at once, so `Dying` calls it after
// the wreck has come to rest.
void NPCChariot::OnDead(Entity* attacker) {
    if (NPCController* c = m_Controller.Get()) {
        c->OnInactive();
        if (m_AI) m_AI->Stop();
    }
    const eng::Vector3 push = DeathPush(attacker);
    if (Korvane::Weapon* weapon = Weapon()) weapon->ActiveFOV(false);
    eng::RigidBody* body = BodyOf(*this);
    if (push.SqrMagnitude() > 0.f && body) {
        // Rotation was frozen in `StartDriving`; it has to be freed before the force is applied,
        // or the wreck could slide but not tumble.
        body->SetFreezeRotation(false);
        ApplyHitForce(push);
    }
    StopAllRoutines();
    StartRoutine(Dying());
}

eng::Routine NPCChariot::Dying() {
    co_await eng::Wait::Seconds{kSettleDelay};
    const float giveUpAt = eng::Time::GetTime() + kSettleLimit;
    // The limit counts from the end of the first wait, so the wreck lasts about 3.1 s at most.
    // Both horizontal axes must be slow: x 0.5 with z 1.2 keeps waiting. Vertical speed is
    // ignored, and a unit without a body counts as settled straight away.
    co_await eng::Wait::Until{[this, giveUpAt] {
        const eng::RigidBody* body = BodyOf(*this);
        if (!body || eng::Time::GetTime() >= giveUpAt) return true;
        const eng::Vector3 v = body->GetVelocity();
        return std::abs(v.x) < kSettledSpeed && std::abs(v.z) < kSettledSpeed;
    }};
    // Read before the base death runs, so the reward's place does not depend on what that does to
    // the unit.
    const eng::Vector3 at = GetTransform().GetPosition();
    Chariot::OnDead(nullptr);
    if (ItemComponent* items = GameEntry::ItemComponent()) items->RandomDropableReward(at, eng::Quaternion::Identity());
}

}  // namespace Korvane
