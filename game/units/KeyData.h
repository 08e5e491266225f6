#pragma once
#include <cstdint>

#include "game/entity/EntityData.h"
#include "game/units/KeyStats.h"

namespace Korvane {

class KeyData : public EntityData {
public:
    KeyData(int32_t entityId, int32_t typeId) : EntityData(entityId, typeId) {}

    KeyStats keyStats = KeyStats::OnMap;
    /// An enemy that touches the key on the map takes it (once: a dropped key is the player's).
    bool canPickUpByEnemy = false;
};

}  // namespace Korvane
