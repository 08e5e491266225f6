#pragma once
#include <cstdint>

#include "game/entity/CampType.h"
#include "game/entity/EntityData.h"

namespace Korvane {

/// The record of everything with hit points and a side: cars, persons, bullets and the rest.
/// HP and shield start at 0; a derived record sets HP to `MaxHP` once its stats are known.
/// Both setters clamp only from above, so HP may go below 0.
class TargetableObjectData : public EntityData {
public:
    TargetableObjectData(int32_t entityId, int32_t typeId, CampType camp)
        : EntityData(entityId, typeId), m_Camp(camp) {}

    CampType Camp() const { return m_Camp; }
    void SetCamp(CampType camp) { m_Camp = camp; }

    int32_t HP() const { return m_HP; }
    /// A value above `MaxHP` is stored as `MaxHP`; anything else as it is.
    void SetHP(int32_t hp);

    int32_t CurShield() const { return m_Shield; }
    /// A value above `MaxShield` is stored as `MaxShield`.
    void SetCurShield(int32_t shield);

    /// Each kind of record computes its own maximum (cars add their HP bonus).
    virtual int32_t MaxHP() const = 0;
    int32_t MaxShield() const { return MaxHP(); }
    /// HP / MaxHP; 0 when MaxHP is 0 or below.
    float HPRatio() const;

protected:
    CampType m_Camp;
    int32_t m_HP = 0;
    int32_t m_Shield = 0;
};

}  // namespace Korvane
