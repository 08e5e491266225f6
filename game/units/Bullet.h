#pragma once
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/physics/Physics.h"
#include "game/entity/TargetableObject.h"
#include "game/units/BulletData.h"

namespace Korvane {

class LaserHelper;

/// A projectile. By its launch type it flies straight, is moved by its template (shell), strikes
/// once as a beam after a delay, explodes when its fuse runs out, lies as a mine, or homes in on
/// its locked target. On touching a hostile unit it deals its hit damage; touching "Obstacles"
/// or flying past its limit breaks it; either way it splashes (when it has a radius) and hides.
/// A bullet ends once per show: a second contact in the same step does nothing, and the hit
/// lands whichever side of the contact is told first.
class Bullet : public TargetableObject {
public:
    static constexpr const char* AttachPoint = "Fire Point";

    BulletData* GetBulletData() const { return m_Data.get(); }
    ImpactData GetImpactData() const override;
    CampType Camp() const override;
    void ApplyDamage(Entity* attacker, float damageHP, DamageType damageType, int HitEffectID,
                     int HitSoundID) override;
    void OnTriggerEnter(eng::Collider& other) override;

    /// The shown owner, or null when it is gone.
    Entity* Owner() const;
    float HitForce() const { return m_Data ? m_Data->HitForce() : 0.f; }
    float FlightDistanceFlown() const { return flightDistance; }

    void Broken();
    void Splash(bool needDestroyObject);
    void ApplySplashDamage(bool needDestroyObject);
    void ApplyLaserDamage(float radius, float maxDistance);

    static constexpr float lockedLimit = 4.f;

protected:
    void OnShow(const fw::UserData& userData) override;
    /// Lets go of the record, so the pool can hand it to the next bullet fired.
    void OnHide(bool isShutdown, const fw::UserData& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

private:
    void Home();
    void Fly(float elapseSeconds);
    /// The direct hit on a hostile unit it touches; the bullet then ends.
    void Strike(TargetableObject& unit);

    std::shared_ptr<BulletData> m_Data;
    float flightDistance = 0.f;
    bool isBullet = false;
    bool isShell = false;
    bool isLaser = false;
    bool isDelayBoom = false;
    float DelayBoomTimer = 0.f;
    bool isLandMine = false;
    bool isLocked = false;
    float lockedDistance = 0.f;
    eng::Ref<LaserHelper> laserHelper;
    float m_LaserShow = 0.f;
    float m_LaserHide = 0.f;
    bool m_laserStruck = false;
    bool m_ended = false;
    int m_obstaclesLayer = -1;
    // Kept between uses, so a splash or a beam allocates nothing once they have grown.
    std::vector<eng::Collider*> m_splashTargets;
    std::vector<eng::RayHit> m_beamHits;
};

}  // namespace Korvane
