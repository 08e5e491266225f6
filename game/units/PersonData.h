#pragma once
#include <optional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "game/entity/TargetableObjectData.h"

namespace Korvane {

class Polyline;

/// A person's record: the "Person" row of its type, copied at construction (a missing row
/// leaves zeros), HP full. `Path` is the patrol route (soldier) or escape route (hostage);
/// `ActivatePoint` is where the person walks before its AI starts (a hostage room's exit).
class PersonData : public TargetableObjectData {
public:
    PersonData(int32_t entityId, int32_t typeId, CampType camp);

    int32_t MaxHP() const override { return m_MaxHP; }
    int32_t Attack() const { return m_Attack; }
    float AttackRadius() const { return m_AttackRadius; }
    int32_t ViewAngle() const { return m_ViewAngle; }
    float ViewRadius() const { return m_ViewRadius; }
    int32_t BulletId() const { return m_BulletId; }
    int32_t FireEffectId() const { return m_FireEffectId; }
    int32_t FireSoundId() const { return m_FireSoundId; }
    int32_t DeadEffectId() const { return m_DeadEffectId; }
    int32_t DeadSoundId() const { return m_DeadSoundId; }
    int32_t BulletHitEffectId() const { return m_BulletHitEffectId; }
    int32_t BulletHitSoundId() const { return m_BulletHitSoundId; }
    int32_t ChariotHitEffectId() const { return m_ChariotHitEffectId; }
    int32_t ChariotHitSoundId() const { return m_ChariotHitSoundId; }
    float RunSpeed() const { return m_RunSpeed; }
    float WalkSpeed() const { return m_WalkSpeed; }
    float WanderInterval() const { return m_WanderInterval; }
    float AttackInterval() const { return m_AttackInterval; }
    float WanderDistance() const { return m_WanderDistance; }
    bool ChaseState() const { return m_ChaseState; }
    float ChaseDistance() const { return m_ChaseDistance; }
    float ChaseTime() const { return m_ChaseTime; }
    float ObserveTime() const { return m_ObserveTime; }
    /// 3: an air-strike commander that a bombing area follows.
    int32_t PersonType() const { return m_PersonType; }

    eng::Ref<Polyline> Path;
    std::optional<eng::Vector3> ActivatePoint;

protected:
    int32_t m_MaxHP = 0;
    int32_t m_Attack = 0;
    float m_AttackRadius = 0.f;
    int32_t m_ViewAngle = 0;
    float m_ViewRadius = 0.f;
    int32_t m_BulletId = 0;
    int32_t m_FireEffectId = 0;
    int32_t m_FireSoundId = 0;
    int32_t m_DeadEffectId = 0;
    int32_t m_DeadSoundId = 0;
    int32_t m_BulletHitEffectId = 0;
    int32_t m_BulletHitSoundId = 0;
    int32_t m_ChariotHitEffectId = 0;
    int32_t m_ChariotHitSoundId = 0;
    float m_RunSpeed = 0.f;
    float m_WalkSpeed = 0.f;
    float m_WanderInterval = 0.f;
    float m_AttackInterval = 0.f;
    float m_WanderDistance = 0.f;
    bool m_ChaseState = false;
    float m_ChaseDistance = 0.f;
    float m_ChaseTime = 0.f;
    float m_ObserveTime = 0.f;
    int32_t m_PersonType = 0;
};

/// An enemy soldier's record: camp `Enemy` unless given (a soldier hidden in a hostage room
/// starts `Neutral`), and a name.
class EnemyPersonData final : public PersonData {
public:
    EnemyPersonData(int32_t entityId, int32_t typeId) : PersonData(entityId, typeId, CampType::Enemy) {}
    EnemyPersonData(int32_t entityId, int32_t typeId, CampType camp) : PersonData(entityId, typeId, camp) {}

    const std::string& Name() const { return m_Name; }
    void SetName(std::string name) { m_Name = std::move(name); }

private:
    std::string m_Name;
};

}  // namespace Korvane
