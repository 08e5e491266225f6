#pragma once
#include <cstdint>

#include "game/entity/TargetableObjectData.h"

namespace Korvane {

/// The record of a mine launcher: one hit point, on the enemy side by its logic.
class LandMineLauncherData : public TargetableObjectData {
public:
    LandMineLauncherData(int32_t entityId, int32_t typeId, CampType ownerCamp)
        : TargetableObjectData(entityId, typeId, ownerCamp) {
        SetHP(MaxHP());
    }

    /// A template value; nothing reads it.
    int LandMineDelay = 0;

    int32_t MaxHP() const override { return 1; }
};

}  // namespace Korvane
