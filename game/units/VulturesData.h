#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/Ref.h"
#include "game/entity/TargetableObjectData.h"
#include "game/level/Polyline.h"
#include "game/units/ChariotData.h"

namespace Korvane {

/// A vulture's record of its "Chariot" row (the type id); always of camp Enemy. It is not a car
/// record, yet a vulture is built on the car base, whose hit and death effects, grounding,
/// weapon and AI read a car record: so the record carries `ChariotRecord()`, a car record of the
/// same entity id and row, which holds the row's stats and which the vulture shows its car base
/// with (its position, rotation, bonuses, route and HP are copied over at show). From then on
/// the vulture's hit points count on that car record.
class VulturesData final : public TargetableObjectData {
public:
    /// `camp` is ignored: vultures are enemies.
    VulturesData(int32_t entityId, int32_t typeId, CampType camp = CampType::Enemy);

    /// The car record's, with this record's ExtraHpUp.
    int32_t MaxHP() const override;

    /// The car record the vulture's car base is shown with, brought up to date with this one.
    std::shared_ptr<ChariotData> ChariotRecord();

    float ExtraHpUp = 0.f;
    float ExtraSpeedUp = 0.f;
    float ExtraAttackUp = 0.f;
    eng::Ref<Polyline> Path;

private:
    std::shared_ptr<ChariotData> m_Chariot;
};

}  // namespace Korvane
