/*
 * Keeps a vulture's car record in step with its own.
 */
#include "game/units/VulturesData.h"

namespace Korvane {

VulturesData::VulturesData(int32_t entityId, int32_t typeId, CampType /*camp*/)
    : TargetableObjectData(entityId, typeId, CampType::Enemy),
      m_Chariot(std::make_shared<ChariotData>(entityId, typeId, CampType::Enemy)) {
    // m_Chariot already exists here, and ExtraHpUp is still 0, so the starting HP holds no bonus.
    SetHP(MaxHP());
}

int32_t VulturesData::MaxHP() const { return m_Chariot->MaxHPWith(ExtraHpUp); }

std::shared_ptr<ChariotData> VulturesData::ChariotRecord() {
    // Every call refreshes the same shared record, overwriting its HP.
    ChariotData& car = *m_Chariot;
    car.SetPosition(Position());
    car.SetRotation(Rotation());
    car.ExtraHpUp = ExtraHpUp;
    car.ExtraSpeedUp = ExtraSpeedUp;
    car.ExtraAttackUp = ExtraAttackUp;
    car.Path = Path;
    car.SetHP(HP());
    car.SetCurShield(CurShield());
    return m_Chariot;
}

}  // namespace Korvane
