#pragma once
#include <cstdint>

#include "game/entity/CampType.h"
#include "game/entity/EntityData.h"

namespace Korvane {

/// The record of an entity that belongs to another one (a weapon on its car, a beam on its
/// weapon): who owns it and which side the owner is on.
class AccessoryObjectData : public EntityData {
public:
    AccessoryObjectData(int32_t entityId, int32_t typeId, int32_t ownerId, CampType ownerCamp)
        : EntityData(entityId, typeId), m_OwnerId(ownerId), m_OwnerCamp(ownerCamp) {}

    int32_t OwnerId() const { return m_OwnerId; }
    CampType OwnerCamp() const { return m_OwnerCamp; }

protected:
    int32_t m_OwnerId;
    CampType m_OwnerCamp;
};

}  // namespace Korvane
