#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/Ref.h"
#include "game/entity/TargetableObjectData.h"
#include "game/level/Polyline.h"
#include "game/units/ChariotData.h"

namespace Korvane {

/// A vulture's record, filled from its "Chariot" row (the type id); always of camp Enemy. It is
/// not a car record, yet a vulture is built on the car base, whose hit and death effects,
/// grounding, weapon and AI read a car record: so the record also carries `ChariotRecord()`, a
/// car record of the same entity id and row, which the vulture shows its car base with (its
/// position, rotation, bonuses, route and HP are copied over at show). From then on the
/// vulture's hit points count on that car record.
class VulturesData final : public TargetableObjectData {
public:
    /// `camp` is ignored: vultures are enemies.
    VulturesData(int32_t entityId, int32_t typeId, CampType camp = CampType::Enemy);

    int32_t MaxHP() const override;
    int32_t FinalHpUp() const;
    float Speed() const { return m_Speed * (m_BasicSpeedUp + ExtraSpeedUp + 1.f); }
    float FinalSpeedUp() const { return m_BasicSpeedUp + ExtraSpeedUp; }
    float FinalAttackUp() const { return m_BasicAttackUp + ExtraAttackUp; }

    int32_t BaseMaxHP() const { return m_MaxHP; }
    int32_t DeadEffectId() const { return m_DeadEffectId; }
    int32_t DeadSoundId() const { return m_DeadSoundId; }
    int32_t BulletHitEffectId() const { return m_BulletHitEffectId; }
    int32_t BulletHitSoundId() const { return m_BulletHitSoundId; }
    int32_t ChariotHitEffectId() const { return m_ChariotHitEffectId; }
    int32_t ChariotHitSoundId() const { return m_ChariotHitSoundId; }

    /// The car record the vulture's car base is shown with, brought up to date with this one.
    std::shared_ptr<ChariotData> ChariotRecord();

    float ExtraHpUp = 0.f;
    float ExtraSpeedUp = 0.f;
    float ExtraAttackUp = 0.f;
    eng::Ref<Polyline> Path;

private:
    int32_t m_MaxHP = 0;
    float m_Speed = 0.f;
    int32_t m_DeadEffectId = 0;
    int32_t m_DeadSoundId = 0;
    float m_BasicSpeedUp = 0.f;
    int32_t m_BasicHpUp = 0;
    float m_BasicAttackUp = 0.f;
    int32_t m_BulletHitEffectId = 0;
    int32_t m_BulletHitSoundId = 0;
    int32_t m_ChariotHitEffectId = 0;
    int32_t m_ChariotHitSoundId = 0;
    std::shared_ptr<ChariotData> m_Chariot;
};

}  // namespace Korvane
