/*
 * Runs a car from show to death. OnShow takes the typed record, sets the car on the ground and
 * asks for its weapon, which is picked up in OnAttached. A hit passes through ApplyDamage, which
 * chooses the effect and sound before handing the damage to the base class; OnDead adds the camera
 * shake and the explosion. The record may be null, so the methods that can run without it check it
 * first.
 */
#include "game/units/Chariot.h"

#include <algorithm>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "framework/log/Log.h"
#include "game/core/GameEntry.h"
#include "game/entity/AIUtility.h"
#include "game/entity/EntityExtension.h"
#include "game/presentation/CameraController.h"
#include "game/presentation/SoundExtension.h"
#include "game/units/Bullet.h"
#include "game/units/Effect.h"
#include "game/units/ViewRange.h"
#include "game/units/Weapon.h"

namespace Korvane {

namespace {

constexpr int kYAxis = 1;

// How far below the collider's centre its lowest point lies.
float HalfHeight(const eng::CapsuleCollider& capsule) {
    // Lying along X or Z, a capsule reaches only its radius below the centre, whatever its length.
    if (capsule.GetDirection() != kYAxis) return capsule.GetRadius();
    // Upright, the capsule reaches half its height down, and never less than its radius.
    return std::max(capsule.GetRadius(), capsule.GetHeight() * 0.5f);
}

}  // namespace

void Chariot::OnInit(const fw::UserData& userData) {
    TargetableObject::OnInit(userData);
    m_ChariotAnimator = GetGameObject().GetComponentInChildren<eng::Animator>(true);
}

void Chariot::OnShow(const fw::UserData& userData) {
    TargetableObject::OnShow(userData);
    // The cast gives null for a record of another type as well as for none, and the car then stays
    // unplaced and without a weapon.
    m_Data = std::dynamic_pointer_cast<ChariotData>(userData);
    if (!m_Data) {
        fw::Log::Error("Chariot data is invalid.");
        return;
    }
    SetOnGround();
    GetGameObject().SetName("Chariot (" + std::to_string(Id()) + ")");
    if (m_Data->GetWeaponData()) EntityExtension::ShowWeapon(m_Data->GetWeaponData());
}

// Needs m_Data, so OnShow calls it only after checking the record. The collider's lowest point is
// measured from the car's origin and the car is raised by the opposite amount: a box centred at 0
// with height 1 has its bottom at -0.5, so the car is placed at y 0.5. The record's own y is
// ignored. With any other collider, or none, the car is left where it is.
void Chariot::SetOnGround() {
    eng::Collider* collider = CachedCollider();
    float bottom = 0.f;
    if (auto* capsule = dynamic_cast<eng::CapsuleCollider*>(collider))
        bottom = capsule->GetCenter().y - HalfHeight(*capsule);
    else if (auto* box = dynamic_cast<eng::BoxCollider*>(collider))
        bottom = box->GetCenter().y - std::abs(box->GetSize().y) * 0.5f;
    else
        return;
    const eng::Vector3 placed = m_Data->Position();
    GetTransform().SetLocalPosition({placed.x, -bottom, placed.z});
}

void Chariot::OnAttached(fw::EntityLogic* child, eng::Transform* parentTransform,
                         const fw::UserData& userData) {
    TargetableObject::OnAttached(child, parentTransform, userData);
    // The type needs its namespace here because the member function Weapon hides the class name
    // inside Chariot.
    if (auto* weapon = dynamic_cast<Korvane::Weapon*>(child))
        m_Weapon = weapon;
    else if (auto* range = dynamic_cast<ViewRange*>(child))
        m_Range = range;
}

void Chariot::OnDetached(fw::EntityLogic* child, const fw::UserData& userData) {
    TargetableObject::OnDetached(child, userData);
    // Cleared only when the tracked child itself leaves, so a late detach of an old weapon cannot
    // drop its replacement.
    if (child && child == m_Weapon.Get()) m_Weapon = nullptr;
    if (child && child == m_Range.Get()) m_Range = nullptr;
}

eng::Transform* Chariot::ViewTarget() const {
    const Korvane::Weapon* weapon = m_Weapon.Get();
    return weapon ? weapon->ViewTarget() : nullptr;
}

float Chariot::AttackUp() const {
    return m_Data ? m_Data->FinalAttackUp() : 0.f;
}

ImpactData Chariot::GetImpactData() const {
    return {Camp(), m_Data ? m_Data->HP() : 0, 0.f, 0};
}

// Falls back to the base record when the car has no ChariotData, so the side can still be told if
// that record exists.
CampType Chariot::Camp() const {
    if (m_Data) return m_Data->Camp();
    const TargetableObjectData* data = GetData();
    return data ? data->Camp() : CampType::Unknown;
}

void Chariot::OnCollisionEnter(const eng::Collision& collision) {
    if (!collision.collider || !m_Data || !Available()) return;
    AIUtility::ApplyDamage(this, *collision.collider, GetImpactData().Attack(), DamageType::normalDamage, 0,
                           0);
}

// The attacker's dynamic type picks the defaults from this car's record. A null attacker, or one
// of another kind, fails both casts and leaves the ids at 0, so only ids passed by the caller
// count.
void Chariot::ApplyDamage(Entity* attacker, float damageHP, DamageType damageType, int HitEffectID,
                          int HitSoundID) {
    const GameEntry::Flag flags = GameEntry::TestFlag();
    if (IsDead() || !Available()) return;
    eng::Vector3 direction = eng::Vector3::Zero();
    int effectId = 0;
    int soundId = 0;
    if (m_Data && dynamic_cast<Bullet*>(attacker)) {
        direction = attacker->GetTransform().Forward();
        effectId = m_Data->BulletHitEffectId();
        soundId = m_Data->BulletHitSoundId();
    } else if (m_Data && dynamic_cast<Chariot*>(attacker)) {
        // Points from the attacker to this car, flattened so that a height difference between the
        // two does not tilt it.
        eng::Vector3 away = GetTransform().GetPosition() - attacker->GetTransform().GetPosition();
        away.y = 0.f;
        direction = away.Normalized();
        effectId = m_Data->ChariotHitEffectId();
        soundId = m_Data->ChariotHitSoundId();
    }
    // A non-zero id from the caller replaces the default, each on its own: with HitEffectID 7 and
    // HitSoundID 0, a bullet shows effect 7 but keeps the record's bullet hit sound.
    if (HitEffectID != 0) effectId = HitEffectID;
    if (HitSoundID != 0) soundId = HitSoundID;
    ShowEffectHere(effectId, eng::Quaternion::Euler(direction));
    SoundExtension::PlaySound(GameEntry::Sound(), soundId);
    // Under noHarm the shared step still runs, with a damage of 0, so the rest of its handling is
    // not skipped.
    TargetableObject::ApplyDamage(attacker, flags.noHarm ? 0.f : damageHP, damageType, HitEffectID,
                                  HitSoundID);
}

void Chariot::OnDead(Entity* attacker) {
    TargetableObject::OnDead(attacker);
    // Comes before the record check, so the camera shakes even for a car without a record.
    if (CameraController* camera = GameEntry::CameraController()) camera->ShakeOnce();
    if (!m_Data) return;
    ShowEffectHere(m_Data->DeadEffectId(), eng::Quaternion::Identity());
    SoundExtension::PlaySound(GameEntry::Sound(), m_Data->DeadSoundId());
}

void Chariot::ShowEffectHere(int effectId, eng::Quaternion rotation) const {
    Effect::Show(effectId, GetTransform().GetLocalPosition(), rotation, EffectKeepTime);
}

}  // namespace Korvane
