/*
 * Runs an enemy soldier from show to reward drop. OnInit makes the adaptor and the AI, OnShow
 * resets the body and keeps it quiet, and OnActiveAI starts the AI that OnUpdate steps until
 * OnDead or OnHide stops it. A hit passes through ApplyDamage to ShoutToOthers, which marks a
 * point to explore and alerts comrades through UnitServices. Death has two stages: OnDead lays the
 * body out, and Dying() waits before it calls the base death and drops the reward.
 */
#include "game/units/Effect.h"
#include "game/units/EnemyPerson.h"

#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Reflector.h"
#include "engine/core/Wait.h"
#include "game/core/GameEntry.h"
#include "game/entity/EntityExtension.h"
#include "game/presentation/CameraController.h"
#include "game/presentation/SoundExtension.h"
#include "game/progress/ItemComponent.h"
#include "game/units/Bullet.h"
#include "game/units/BulletData.h"
#include "game/units/Chariot.h"
#include "game/units/NPCAdaptor.h"
#include "game/units/PersonAI.h"
#include "game/units/UnitServices.h"

namespace Korvane {

namespace {
constexpr float kEffectKeepTime = 3.f;    // [s]
constexpr float kDeathStartDelay = 0.1f;  // [s] for the death state to have started
constexpr float kLieTime = 1.f;           // [s] on the ground before the body goes
constexpr float kExploreRadii = 4.f;      // how far towards an attacker the soldier goes to look
}  // namespace

EnemyPerson::EnemyPerson() = default;
EnemyPerson::~EnemyPerson() = default;

void EnemyPerson::Reflect(eng::Reflector& r) {
    r.Field("canShout", &EnemyPerson::canShout)
        .Field("canListen", &EnemyPerson::canListen)
        .Field("noticeRadius", &EnemyPerson::noticeRadius);
}

void EnemyPerson::OnInit(const fw::UserData& userData) {
    Person::OnInit(userData);
    m_npc = GetGameObject().GetOrAddComponent<NPCAdaptor>();
    m_AI = std::make_unique<PersonAI>(*this);
}

NPCAdaptor* EnemyPerson::Adaptor() const {
    return m_npc.Get();
}

eng::Animator* EnemyPerson::PersonAnimator() const {
    // The controller's animator wins when it has one; the cached one is the fallback.
    if (const NPCController* c = Controller(); c && c->GetAnimator()) return c->GetAnimator();
    return CachedAnimator();
}

void EnemyPerson::OnShow(const fw::UserData& userData) {
    Person::OnShow(userData);
    // An earlier death may have left useRigidbody off and the body lying down, so a soldier shown
    // again has both put back.
    if (NPCAdaptor* npc = m_npc.Get()) {
        npc->useRigidbody = true;
        npc->Activate();
    }
    if (NPCController* c = Controller()) c->LieUp();
    // Deaf and mute until OnActiveAI() sets both flags, so shouts that arrive before then are
    // ignored.
    canShout = canListen = false;
    SetExplorePoint(std::nullopt);
    // Also ends the view search the person base just started: soldiers only see what they are told.
    CancelScheduled();
}

void EnemyPerson::OnActiveAI() {
    Person::OnActiveAI();
    canShout = canListen = true;
    if (m_AI) m_AI->Start();
    if (m_Data) m_Data->SetCamp(CampType::Enemy);
}

void EnemyPerson::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    Person::OnUpdate(elapseSeconds, realElapseSeconds);
    if (m_AI) m_AI->Update();
}

void EnemyPerson::OnHide(bool isShutdown, const fw::UserData& userData) {
    Person::OnHide(isShutdown, userData);
    // A soldier hidden while Dying() is still waiting never reaches the reward drop.
    StopAllRoutines();
    // A soldier hidden alive (end of stage) leaves no machine running into its next show.
    if (m_AI) m_AI->Stop();
    SetExplorePoint(std::nullopt);
}

void EnemyPerson::OnRecycle() {
    Person::OnRecycle();
    if (NPCAdaptor* npc = m_npc.Get()) npc->Recycle();
}

void EnemyPerson::SetExplorePoint(std::optional<eng::Vector3> point) {
    // The hint is switched only when a point appears or goes away; replacing one point with
    // another leaves it showing. On a dead soldier just the stored point changes, since OnDead()
    // has already turned the hint off.
    if (m_HintPoint.Get() && !IsDead()) {
        if (point && !explorePoint) ActiveHint(true);
        if (!point && explorePoint) ActiveHint(false);
    }
    explorePoint = point;
}

void EnemyPerson::TryAttack() {
    if (!m_Data || IsDead()) return;
    const eng::Transform* fire = m_FirePoint.Get();
    const eng::Transform& from = fire ? *fire : GetTransform();
    auto bullet =
        std::make_shared<BulletData>(EntityExtension::GenerateSerialId(), m_Data->BulletId(), Id(), Camp());
    bullet->SetPosition(from.GetPosition());
    bullet->SetRotation(from.GetRotation());
    // The attack radius doubles as the bullet's flight distance, and the soldier's own id stands
    // in for a weapon id.
    bullet->FlightDistance = m_Data->AttackRadius();
    bullet->OwnerWeaponId = Id();
    bullet->LockedTarget = m_Target;
    EntityExtension::ShowBullet(bullet);
    Effect::Show(m_Data->FireEffectId(), from.GetPosition(), from.GetRotation(), kEffectKeepTime);
    SoundExtension::PlaySound(GameEntry::Sound(), m_Data->FireSoundId());
}

void EnemyPerson::ApplyDamage(Entity* attacker, float damageHP, DamageType damageType, int HitEffectID,
                              int HitSoundID) {
    // With noHarm the hit still runs in full with 0 damage, so the soldier reacts and shouts as
    // usual. The base goes first so that ShoutToOthers() sees the state after this hit.
    Person::ApplyDamage(attacker, GameEntry::TestFlag().noHarm ? 0.f : damageHP, damageType, HitEffectID,
                        HitSoundID);
    // The shout names whoever fired: a bullet's living owner rather than the bullet.
    Entity* source = attacker;
    if (const auto* bullet = dynamic_cast<const Bullet*>(attacker)) {
        if (Entity* owner = bullet->Owner()) {
            // A target already held is kept; a bullet from someone else does not replace it.
            if (!m_Target) SetTarget(&owner->GetTransform());
            source = owner;
        }
    }
    ShoutToOthers(source);
}

void EnemyPerson::ShoutToOthers(Entity* attacker) {
    if (!IsDead() && attacker) {
        const eng::Vector3 from = GetTransform().GetPosition();
        eng::Vector3 d = (attacker->GetTransform().GetPosition() - from).Normalized();
        d.y = 0.f;
        const NPCController* c = Controller();
        // Without a controller the radius counts as 0.5, so an attacker at the same height puts
        // the point 0.5 × 4 = 2 units away.
        SetExplorePoint(from + d * ((c ? c->Radius() : 0.5f) * kExploreRadii));
    }
    // Outside the check above on purpose: a dead soldier marks no point of its own but still
    // alerts the others, who then come to the body.
    if (canShout) UnitServices::NotifyToOthers(*this, attacker);
}

void EnemyPerson::ListenToOthers(TargetableObject& person, Entity* attacker) {
    if (!canListen) return;
    if (person.IsDead())
        SetExplorePoint(person.GetTransform().GetPosition());
    else
        SoundTarget = attacker ? &attacker->GetTransform() : nullptr;
}

void EnemyPerson::OnDead(Entity* attacker) {
    eng::Vector3 direction, push;
    if (const auto* bullet = dynamic_cast<const Bullet*>(attacker)) {
        // A bullet gives a direction and perhaps a push, a car a direction only. With another
        // attacker, or none, both stay zero and the body sinks in place.
        direction = bullet->GetTransform().Forward();
        if (bullet->HitForce() > 0.f) push = direction * bullet->HitForce();
    } else if (dynamic_cast<const Chariot*>(attacker)) {
        direction = attacker->GetTransform().Forward();
    }
    if (m_Data) {
        const float yaw = eng::Vector3::SignedAngle(eng::Vector3::Forward(), direction, eng::Vector3::Up());
        // Effects are placed relative to their group, hence the local position.
        Effect::Show(m_Data->DeadEffectId(), GetTransform().GetLocalPosition(),
                                 eng::Quaternion::Euler(0.f, yaw, 0.f), kEffectKeepTime);
    }
    if (CameraController* camera = GameEntry::CameraController()) camera->ShakeOnce();
    const bool pushed = push.SqrMagnitude() > 0.f;
    if (NPCAdaptor* npc = m_npc.Get()) {
        npc->useRigidbody = pushed;
        npc->Deactivate();
    }
    if (m_AI) m_AI->Stop();
    ActiveFOV(false);
    ActiveHint(false);
    NPCController* c = Controller();
    eng::Animator* animator = PersonAnimator();
    if (pushed) {
        if (c) c->LieDown();
        ApplyHitForce(push);
        if (animator) animator->Play("Death1");
    } else {
        if (c) c->LieUp();
        if (animator) animator->Play("Death2");
    }
    // Clears whatever routine is running, so no more than one death sequence is under way.
    StopAllRoutines();
    StartRoutine(Dying());
}

eng::Routine EnemyPerson::Dying() {
    // Play() needs a moment to take effect; read too early, layer 1 would give the length of the
    // previous state. A 2 s death clip therefore makes 0.1 + 2 + 1 = 3.1 s in all.
    co_await eng::Wait::Seconds{kDeathStartDelay};
    const eng::Animator* animator = PersonAnimator();
    co_await eng::Wait::Seconds{animator ? animator->GetCurrentStateInfo(1).length : 0.f};
    co_await eng::Wait::Seconds{kLieTime};
    // The pose is saved before the base death runs, so the reward lands where the body lay
    // whatever that call does to the entity. The base gets null because the attacker is not kept
    // across the waits.
    const eng::Vector3 at = GetTransform().GetPosition();
    const eng::Quaternion rotation = GetTransform().GetRotation();
    Person::OnDead(nullptr);
    if (ItemComponent* items = GameEntry::ItemComponent()) items->RandomDropableReward(at, rotation);
}

}  // namespace Korvane
