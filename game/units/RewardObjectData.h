#pragma once
#include <cstdint>

#include "game/entity/EntityData.h"
#include "game/progress/ItemComponent.h"

namespace Korvane {

/// The record of a reward pickup: what it pays when it reaches the player's car.
class RewardObjectData : public EntityData {
public:
    RewardObjectData(int32_t entityId, int32_t typeId) : EntityData(entityId, typeId) {}

    ItemComponent::RewardItem RewardItem;
};

}  // namespace Korvane
