#pragma once
#include <cstdint>

#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "framework/base/Referenceable.h"

namespace Korvane {

/// The record every entity is shown with: made by whoever shows it, handed to the entity
/// manager as user data and kept by the shown entity for its life. `TypeId` is the row id in
/// the "Entity" table (the template) and in the unit's own table (its stats).
class EntityData : public fw::Referenceable {
public:
    EntityData(int32_t entityId, int32_t typeId) : m_Id(entityId), m_TypeId(typeId) {}

    int32_t Id() const { return m_Id; }
    int32_t TypeId() const { return m_TypeId; }

    /// Where the entity is placed (local to its group holder) when shown.
    eng::Vector3 Position() const { return m_Position; }
    void SetPosition(eng::Vector3 position) { m_Position = position; }
    eng::Quaternion Rotation() const { return m_Rotation; }
    void SetRotation(eng::Quaternion rotation) { m_Rotation = rotation; }

protected:
    int32_t m_Id;
    int32_t m_TypeId;
    eng::Vector3 m_Position{0.f, 0.f, 0.f};
    eng::Quaternion m_Rotation = eng::Quaternion::Identity();
};

}  // namespace Korvane
