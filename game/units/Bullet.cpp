/*
 * Runs a projectile from show to hide in a launch mode chosen by its BulletData. OnShow resets
 * what a reused object carries over and sets the mode flags; OnUpdate then steers and moves
 * straight or locked shots, times a beam, or counts down a delayed bomb. Contacts come in through
 * OnTriggerEnter or ApplyDamage, and both pass units to Strike. Splash ends the bullet on impact,
 * at the end of its range or when the fuse runs out, while a beam ends itself after its hide time.
 * The m_ended flag makes the ending happen once.
 */
#include "game/units/Bullet.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "framework/log/Log.h"
#include "game/entity/AIUtility.h"
#include "game/entity/EntityExtension.h"
#include "game/units/Effect.h"
#include "game/units/LaserHelper.h"
#include "game/units/UnitServices.h"

namespace Korvane {

namespace {
constexpr const char* kObstaclesLayer = "Obstacles";
}

ImpactData Bullet::GetImpactData() const {
    return {Camp(), 0, m_Data ? m_Data->HitDamage() : 0.f, 0};
}

CampType Bullet::Camp() const {
    return m_Data ? m_Data->OwnerCamp() : CampType::Unknown;
}

Entity* Bullet::Owner() const {
    return m_Data ? EntityExtension::GetGameEntity(m_Data->OwnerId()) : nullptr;
}

void Bullet::OnShow(const fw::UserData& userData) {
    TargetableObject::OnShow(userData);
    flightDistance = 0.f;
    m_ended = false;
    m_obstaclesLayer = eng::Layers::Index(kObstaclesLayer);  // once per show, not per contact
    m_laserStruck = false;
    isBullet = isShell = isLaser = isDelayBoom = isLandMine = isLocked = false;
    m_Data = std::dynamic_pointer_cast<BulletData>(userData);
    if (!m_Data) {
        fw::Log::Error("Bullet data is invalid.");
        return;
    }
    switch (m_Data->LaunchType()) {
        case BulletData::Straight:
            isBullet = true;
            break;
        case BulletData::Shell:
            isShell = true;
            break;
        case BulletData::Beam:
            isLaser = true;
            break;
        case BulletData::DelayBoom:
            isDelayBoom = true;
            break;
        case BulletData::LandMine:
            isLandMine = true;
            break;
        case BulletData::Locked:
            isLocked = static_cast<bool>(m_Data->LockedTarget);
            // Homing starts within half the flight distance, but at no less than lockedLimit: a
            // flight distance of 60 gives 30 unless the limit is larger.
            if (isLocked) lockedDistance = std::max(lockedLimit, m_Data->FlightDistance * 0.5f);
            break;
        default:
            break;
    }
    if (isLaser) {
        laserHelper = GetGameObject().GetComponentInChildren<LaserHelper>(true);
        if (LaserHelper* helper = laserHelper.Get()) {
            m_LaserShow = helper->showTime;
            m_LaserHide = helper->hideTime;
        } else {
            m_LaserShow = m_LaserHide = 0.f;
        }
    }
    if (isDelayBoom) {
        // For a delayed bomb Speed() holds the fuse time in seconds, not a velocity. Its collider
        // is switched off so that the timer, not a touch, sets it off.
        DelayBoomTimer = m_Data->Speed();
        if (eng::Collider* collider = CachedCollider()) collider->SetEnabled(false);
    } else if (eng::Collider* collider = CachedCollider()) {
        collider->SetEnabled(true);  // a pooled bomb switched it off
    }
}

void Bullet::OnHide(bool isShutdown, const fw::UserData& userData) {
    TargetableObject::OnHide(isShutdown, userData);
    m_Data.reset();
    // The base class has its own m_Data, hidden by this class's member of the same name; both must
    // be reset to let go of the record.
    TargetableObject::m_Data.reset();
}

void Bullet::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    TargetableObject::OnUpdate(elapseSeconds, realElapseSeconds);
    if (!m_Data || m_ended) return;
    if (isLocked) Home();
    if (isBullet || isLocked) Fly(elapseSeconds);
    // Fly may have ended the bullet by reaching its range.
    if (m_ended) return;
    if (isLaser) {
        // The beam strikes once, when the show time drops below zero, and the hide time starts on
        // the next update. With 0.1 s frames, a show time of 0.25 and a hide time of 0.15, it
        // strikes on the third update and hides on the fifth.
        if (m_LaserShow >= 0.f) {
            m_LaserShow -= elapseSeconds;
            if (m_LaserShow < 0.f && !m_laserStruck) {
                m_laserStruck = true;
                const LaserHelper* helper = laserHelper.Get();
                ApplyLaserDamage(helper ? helper->radius : 0.1f, helper ? helper->maxDistance : 15.f);
            }
        } else {
            m_LaserHide -= elapseSeconds;
            if (m_LaserHide < 0.f) {
                m_ended = true;
                EntityExtension::HideEntity(*this);
            }
        }
    }
    if (isDelayBoom) {
        DelayBoomTimer -= eng::Time::DeltaTime();
        if (DelayBoomTimer <= 0.f) Splash(true);
    }
}

// Turns a locked shot towards its target before Fly moves it. If the target is gone or inactive,
// the shot becomes a straight bullet for good and still flies in this same update.
void Bullet::Home() {
    const eng::Transform* target = m_Data->LockedTarget.Get();
    if (!target || !target->GetGameObject().ActiveInHierarchy()) {
        isLocked = false;
        isBullet = true;
        return;
    }
    eng::Transform& self = GetTransform();
    const eng::Vector3 d = AIUtility::AimPoint(*target) - self.GetPosition();
    const float distance = d.Magnitude();
    if (distance < 1.f) {
        // A near-zero offset has no direction to face, so the heading is kept.
        if (distance > 1e-6f) self.SetForward(d);
    } else if (distance < lockedDistance) {
        // t is the share of the old heading that is kept, so the turn sharpens as the target
        // nears. With lockedDistance 100, a distance of 10 gives log 10 / log 100 = 0.5, and a
        // distance of 1 gives 0, facing the target fully. This branch implies lockedDistance is
        // above 1, so the divisor is positive.
        const float t = std::clamp(std::log(distance) / std::log(lockedDistance), 0.f, 1.f);
        self.SetRotation(eng::Quaternion::Lerp(eng::Quaternion::LookRotation(d), self.GetRotation(), t));
    }
}

void Bullet::Fly(float elapseSeconds) {
    eng::Transform& self = GetTransform();
    const eng::Vector3 step = self.Forward() * (m_Data->Speed() * elapseSeconds);
    self.Translate(step, eng::Space::World);
    // A flight distance of zero or less means no range limit. The sum is the path flown, so curves
    // made while homing count in full.
    if (m_Data->FlightDistance > 0.f) {
        flightDistance += step.Magnitude();
        if (flightDistance > m_Data->FlightDistance) Broken();
    }
}

void Bullet::OnTriggerEnter(eng::Collider& other) {
    if (!m_Data || !Available() || m_ended) return;
    if (other.GetGameObject().GetLayer() == m_obstaclesLayer) {
        // Land mines ignore obstacles; other bullets break on them.
        if (!isLandMine) Broken();
        return;
    }
    if (auto* unit = dynamic_cast<TargetableObject*>(other.GetGameObject().GetComponent<Entity>()))
        Strike(*unit);
}

// The amount is ignored, because a bullet has no health here: a hit from anything but another
// bullet ends it.
void Bullet::ApplyDamage(Entity* attacker, float, DamageType, int, int) {
    if (!m_Data || !Available() || m_ended) return;
    if (dynamic_cast<Bullet*>(attacker)) return;
    // The touch is mutual: whichever side hears of it first, the unit still takes the hit.
    if (auto* unit = dynamic_cast<TargetableObject*>(attacker)) Strike(*unit);
    // Reached when the attacker was no unit or Strike turned it down, for example as not hostile;
    // the bullet still bursts.
    if (!m_ended) Splash(false);
}

void Bullet::Strike(TargetableObject& unit) {
    if (dynamic_cast<Bullet*>(&unit) || !unit.GetData() || !unit.Available()) return;
    if (AIUtility::GetRelation(Camp(), unit.Camp()) != RelationType::Hostile) return;
    unit.ApplyDamage(this, GetImpactData().Attack(), DamageType::normalDamage, 0, 0);
    Splash(false);
}

void Bullet::Broken() {
    if (!m_Data || m_ended) return;
    const eng::Transform& self = GetTransform();
    Effect::Show(m_Data->BrokenEffectId(), self.GetLocalPosition(), self.GetRotation(), 3.f);
    Splash(false);
}

void Bullet::Splash(bool needDestroyObject) {
    if (!m_Data || m_ended) return;
    // Set before any damage is dealt, so calls that come back into this bullet during the splash
    // return at once.
    m_ended = true;
    if (m_Data->SplashRadius() > 0.f) {
        ApplySplashDamage(needDestroyObject);
        const eng::Transform& self = GetTransform();
        Effect::Show(m_Data->SplashEffectId(), self.GetLocalPosition(), self.GetRotation(), 3.f);
    }
    EntityExtension::HideEntity(*this);
}

void Bullet::ApplySplashDamage(bool needDestroyObject) {
    // Held here: a hit may end in this bullet's hide, which lets go of the record.
    const std::shared_ptr<BulletData> data = m_Data;
    if (!data) return;
    const eng::Vector3 center = GetTransform().GetPosition();
    eng::Physics::OverlapSphere(center, data->SplashRadius(), m_splashTargets);
    for (eng::Collider* collider : m_splashTargets) {
        // The splash uses its own damage value, separate from the direct hit's.
        AIUtility::ApplyDamage(this, *collider, data->SplashDamage(), data->GetDamageType(), 0, 0);
        // False while no destructible structure is there.
        if (needDestroyObject) UnitServices::DestroyBySplash(*collider);
    }
}

// Hits every collider the sphere sweep reports along the beam, not just the nearest. The end
// effect is placed at full range, whatever was struck on the way.
void Bullet::ApplyLaserDamage(float radius, float maxDistance) {
    const std::shared_ptr<BulletData> data = m_Data;
    if (!data) return;
    const eng::Transform& self = GetTransform();
    eng::Physics::SphereCastAll(self.GetPosition(), radius, self.Forward(), m_beamHits, maxDistance);
    for (const eng::RayHit& hit : m_beamHits)
        if (hit.collider) AIUtility::ApplyDamage(this, *hit.collider, data->HitDamage(), data->GetDamageType(), 0, 0);
    Effect::Show(data->BrokenEffectId(), self.GetPosition() + self.Forward() * maxDistance, self.GetRotation(), 3.f);
}

}  // namespace Korvane
