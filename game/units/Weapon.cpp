/*
 * Aims, charges and fires a unit's weapon. OnShow stores the record and view and starts the
 * repeating search that writes m_Target; OnUpdate then reads that target to turn, test the range
 * and attack. ChargedValue, a fraction from 0 to 1, links the steps: UsePower lowers it,
 * ChargePower raises it, and Ammon converts it to whole volleys. Bullets are created anew in each
 * volley, while laser beams are shown once, join m_Lasers when they attach, and are then switched
 * by Emit.
 */
#include "game/units/Weapon.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/MeshFilter.h"
#include "engine/core/MeshRenderer.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "framework/log/Log.h"
#include "game/ai/FieldOfView.h"
#include "game/core/GameEntry.h"
#include "game/entity/AIUtility.h"
#include "game/entity/EntityExtension.h"
#include "game/entity/TargetableObject.h"
#include "game/presentation/SoundExtension.h"
#include "game/units/Bullet.h"
#include "game/units/BulletData.h"
#include "game/units/Chariot.h"
#include "game/units/Effect.h"
#include "game/units/Laser.h"
#include "game/units/UnitServices.h"

namespace Korvane {

namespace {
constexpr const char* kSearchTag = "Weapon.GetTarget";
constexpr float kFirstSearchDelay = 1.f;
constexpr float kSearchInterval = 0.2f;
constexpr float kMinReloadDivisor = 0.1f;

// The search refreshes m_Target only at intervals, so between two searches it may refer to an
// object that has since been deactivated. Aiming and range checks both filter it here.
bool IsShownTarget(const eng::Transform* target) {
    return target && target->GetGameObject().ActiveInHierarchy();
}
}  // namespace

int Weapon::MaxAmmon() const {
    if (!m_Data) return 0;
    return m_Data->UseLaser() ? 1 : m_Data->AmmoCount();
}

// The cast truncates, so a part volley does not count: a charge of 0.5 with 5 volleys is 2.5,
// which gives 2.
int Weapon::Ammon() const {
    return static_cast<int>(ChargedValue * static_cast<float>(MaxAmmon()));
}

float Weapon::ReloadDivisor(float rewardFactor, float upgradeEffect) {
    const float reward = std::max(kMinReloadDivisor, 1.f - std::fabs(rewardFactor - 1.f));
    const float upgrade = std::max(kMinReloadDivisor, 1.f - std::fabs(upgradeEffect));
    return reward * upgrade;
}

float Weapon::ChargedSpeed() const {
    if (!m_Data) return 0.f;
    // No charge time means an instant recharge.
    if (m_Data->ChargeTime() <= 0.f) return std::numeric_limits<float>::infinity();
    // A charge time of 4 s is 0.25 per second; a divisor of 0.5 doubles that to 0.5, a full charge
    // in 2 s.
    return (1.f / m_Data->ChargeTime()) /
           // 1 and 0 while no reload reward is held and no reload upgrade bought.
           ReloadDivisor(UnitServices::ReloadRewardFactor(), UnitServices::ReloadUpgradeEffect());
}

bool Weapon::TargetInAttack() const {
    const eng::Transform* target = m_Target.Get();
    if (!m_Data || !IsShownTarget(target)) return false;
    return eng::Vector3::Distance(GetTransform().GetPosition(), target->GetPosition()) <
           m_Data->AttackRadius();
}

void Weapon::ChargePower(float time) {
    const float speed = ChargedSpeed();
    // Infinity is handled apart because infinity times a zero frame time would be NaN.
    ChargedValue = std::isinf(speed) ? 1.f : std::min(ChargedValue + speed * time, 1.f);
}

// `time` is 1 for a bullet volley and the frame's seconds for a laser. An ammo count of 5
// therefore means 5 volleys, or a drain of 0.2 per second, about 5 s of beam.
void Weapon::UsePower(float time) {
    if (!m_Data || m_Data->AmmoCount() <= 0) {
        ChargedValue = 0.f;
        return;
    }
    // Whole hundredths per volley; at least one, so a very large magazine still runs dry.
    const float hundredths = std::max(1.f, std::trunc(1.f / static_cast<float>(m_Data->AmmoCount()) * 100.f));
    const float step = hundredths * 0.01f * time;
    const float next = ChargedValue - step;
    // A remainder smaller than one step is dropped. With 3 volleys the step is 0.33, so the charge
    // goes 1, 0.67, 0.34 and then 0 rather than 0.01, and Ammon reads 3, 2, 1, 0.
    ChargedValue = next < step ? 0.f : next;
}

void Weapon::OnInit(const fw::UserData& userData) {
    Entity::OnInit(userData);
}

void Weapon::OnShow(const fw::UserData& userData) {
    Entity::OnShow(userData);
    m_Data = std::dynamic_pointer_cast<WeaponData>(userData);
    if (!m_Data) {
        fw::Log::Error("Weapon data is invalid.");
        return;
    }
    m_FOV = GetGameObject().GetComponentInChildren<FieldOfView>(true);
    if (!m_FOV) {
        fw::Log::Error("FieldOfView error.");
        return;
    }
    m_FOV->viewRadius = m_Data->ViewRadius();
    m_FOV->viewAngle = m_Data->ViewAngle();
    ActiveFOV(true);
    m_FirePoint = GetTransform().Find(FirePoint);
    EntityExtension::AttachEntity(*this, m_Data->OwnerId(), AttachPoint);
    m_Target = nullptr;
    // Cancelling first keeps a weapon that is shown again from running two searches.
    CancelScheduled(kSearchTag);
    ScheduleRepeating(
        kSearchTag, [this] { GetTarget(); }, kFirstSearchDelay, kSearchInterval);
    ChargedValue = 1.f;
    InCharging = false;
    LookForward = false;
    m_NextAttackTime = 0.f;
    inEmitting = false;
    // This comes after m_FirePoint is looked up, because the beams take their position and
    // rotation from it.
    ReadyToFire();
}

void Weapon::OnHide(bool isShutdown, const fw::UserData& userData) {
    Entity::OnHide(isShutdown, userData);
    CancelScheduled(kSearchTag);
    m_Target = nullptr;
    LookForward = false;
    inEmitting = false;
}

void Weapon::OnAttachTo(fw::EntityLogic* parent, eng::Transform* parentTransform,
                        const fw::UserData& userData) {
    Entity::OnAttachTo(parent, parentTransform, userData);
    GetGameObject().SetName(fw::Log::Format("Weapon of {0}", parent->GetGameObject().GetName()));
    GetTransform().SetLocalPosition({0.f, 0.f, 0.f});
    if (FieldOfView* fov = m_FOV.Get()) {
        eng::Vector3 p = fov->GetTransform().GetPosition();
        // Pins the view to world height 0.1, whatever the height of the mount.
        p.y = 0.1f;
        fov->GetTransform().SetPosition(p);
    }
    // A parent that is not a TargetableObject leaves this null, and GetTarget then finds nothing.
    chariot = dynamic_cast<TargetableObject*>(parent);
}

void Weapon::OnAttached(fw::EntityLogic* child, eng::Transform* parentTransform,
                        const fw::UserData& userData) {
    Entity::OnAttached(child, parentTransform, userData);
    if (auto* laser = dynamic_cast<Laser*>(child)) m_Lasers.emplace_back(laser);
}

void Weapon::OnDetached(fw::EntityLogic* child, const fw::UserData& userData) {
    Entity::OnDetached(child, userData);
    if (auto* laser = dynamic_cast<Laser*>(child))
        std::erase_if(m_Lasers, [laser](const eng::Ref<Laser>& l) { return l.Get() == laser || !l; });
}

eng::Transform* Weapon::GetTarget() {
    const TargetableObject* owner = chariot.Get();
    FieldOfView* fov = m_FOV.Get();
    if (!m_Data || !owner || !fov) {
        m_Target = nullptr;
        return nullptr;
    }
    m_Target = AIUtility::GetTarget(*owner, fov->visibleTargets, m_Data->ViewRadius());
    return m_Target.Get();
}

// The given target only steers the aim. The weapon turns to it first so that the view, which sits
// below it, faces that way; the search then runs at once and its result replaces the given target.
void Weapon::SetTarget(eng::Transform* target) {
    m_Target = target;
    LookAtTarget();
    if (FieldOfView* fov = m_FOV.Get()) fov->FindVisibleTargets();
    GetTarget();
}

void Weapon::ActiveFOV(bool active) {
    FieldOfView* fov = m_FOV.Get();
    if (!fov) return;
    fov->SetEnabled(active);
    RenderFOV(active);
}

void Weapon::RenderFOV(bool active) {
    FieldOfView* fov = m_FOV.Get();
    if (!fov) return;
    if (eng::MeshFilter* filter = fov->viewMeshFilter.Get())
        if (auto* renderer = filter->GetGameObject().GetComponent<eng::MeshRenderer>())
            renderer->SetEnabled(active);
}

void Weapon::LookAtTarget() {
    eng::Transform& self = GetTransform();
    if (const eng::Transform* target = m_Target.Get(); IsShownTarget(target)) {
        const eng::Vector3 dir = AIUtility::AimPoint(*target) - self.GetPosition();
        // A near-zero vector has no usable direction, so the heading is kept.
        if (dir.SqrMagnitude() > 1e-8f) self.SetForward(dir);
        return;
    }
    const TargetableObject* owner = chariot.Get();
    // A full-circle view gains nothing from sweeping, so it follows the owner's heading.
    if ((LookForward || (m_Data && m_Data->ViewAngle() == 360.f)) && owner) {
        self.SetForward(owner->GetTransform().Forward());
        return;
    }
    // A narrower view sweeps by a fixed step per call, so units outside its cone can come into
    // view.
    self.Rotate(eng::Vector3::Up(), 1.f);
}

void Weapon::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    Entity::OnUpdate(elapseSeconds, realElapseSeconds);
    if (!m_Data || !m_FOV) return;
    LookAtTarget();
    if (GameEntry::TestFlag().noReload) ChargedValue = 1.f;
    // Returning here holds fire until the charge is full again, not just until one volley is back.
    if (InCharging) {
        ChargePower(elapseSeconds);
        if (ChargedValue >= 1.f) InCharging = false;
        return;
    }
    if (!m_Data->UseLaser()) {
        if (Ammon() <= 0) InCharging = true;
        if (TargetInAttack() && Ammon() > 0) Fire();
        return;
    }
    if (ChargedValue <= 0.f) InCharging = true;
    const bool emit = TargetInAttack();
    if (emit) UsePower(elapseSeconds);
    Emit(emit);
}

const eng::Transform& Weapon::FireTransform() const {
    const eng::Transform* fire = m_FirePoint.Get();
    // Without a "Fire Point" child, shots leave from the weapon's own transform.
    return fire ? *fire : GetTransform();
}

eng::Vector3 Weapon::FirePosition(eng::Vector2 entry) const {
    const eng::Transform& fire = FireTransform();
    return fire.GetPosition() + fire.Right() * entry.x;
}

eng::Quaternion Weapon::FireRotation(eng::Vector2 entry) const {
    return eng::Quaternion::Euler(FireTransform().GetEulerAngles() + eng::Vector3{0.f, entry.y, 0.f});
}

void Weapon::Fire() {
    const float now = eng::Time::GetTime();
    if (now < m_NextAttackTime) return;
    // The interval counts from this shot, so idle time does not build up extra volleys.
    m_NextAttackTime = now + m_Data->AttackInterval();
    // One volley is charged once, however many bullets it spawns.
    UsePower(1.f);
    // Only a car has an attack bonus.
    const auto* car = dynamic_cast<const Chariot*>(chariot.Get());
    const float attackUp = car ? car->AttackUp() : 0.f;
    for (eng::Vector2 entry : m_Data->FireRightUp()) {
        auto bullet = BulletData::Create(EntityExtension::GenerateSerialId(), m_Data->BulletId(), m_Data->OwnerId(),
                                         m_Data->OwnerCamp());
        bullet->SetPosition(FirePosition(entry));
        bullet->SetRotation(FireRotation(entry));
        bullet->DamageUp = attackUp;
        // Flight distance equals the radius that triggers firing.
        bullet->FlightDistance = m_Data->AttackRadius();
        bullet->OwnerWeaponId = Id();
        bullet->LockedTarget = m_Target;
        EntityExtension::ShowBullet(bullet);
    }
    const eng::Transform& fire = FireTransform();
    Effect::Show(m_Data->FireEffectId(), fire.GetPosition(), fire.GetRotation(), 3.f);
    if (fw::SoundComponent* sound = GameEntry::Sound())
        SoundExtension::PlaySound(sound, m_Data->FireSoundId());
}

void Weapon::ReadyToFire() {
    if (!m_Data->UseLaser()) return;
    const auto& entries = m_Data->FireRightUp();
    const auto& lasers = m_Data->LaserDatas();
    // This class shows beams only here, during OnShow, so laser mode must be set on the record
    // beforehand. The loop stops at the shorter of the two lists.
    for (size_t i = 0; i < lasers.size() && i < entries.size(); ++i) {
        lasers[i]->SetPosition(FirePosition(entries[i]));
        lasers[i]->SetRotation(FireRotation(entries[i]));
        EntityExtension::ShowLaser(lasers[i]);
    }
}

void Weapon::Emit(bool emit) {
    // Beams are started or stopped only when the state changes; damage below repeats once per
    // attack interval while emitting.
    if (emit != inEmitting) {
        for (const eng::Ref<Laser>& laser : m_Lasers)
            if (Laser* l = laser.Get()) emit ? l->EmitStart() : l->EmitStop();
    }
    inEmitting = emit;
    if (!inEmitting) return;
    const float now = eng::Time::GetTime();
    if (now < m_NextAttackTime) return;
    m_NextAttackTime = now + m_Data->AttackInterval();
    for (const eng::Ref<Laser>& laser : m_Lasers)
        if (Laser* l = laser.Get()) l->EmitDamage();
}

}  // namespace Korvane
