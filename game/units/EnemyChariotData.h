#pragma once
#include <string>

#include "game/units/ChariotData.h"

namespace Korvane {

/// An enemy car's record: camp `Enemy`, and a name.
class EnemyChariotData final : public ChariotData {
public:
    EnemyChariotData(int32_t entityId, int32_t typeId) : ChariotData(entityId, typeId, CampType::Enemy) {}

    const std::string& Name() const { return m_Name; }
    void SetName(std::string name) { m_Name = std::move(name); }

private:
    std::string m_Name;
};

}  // namespace Korvane
