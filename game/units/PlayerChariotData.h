#pragma once
#include <string>

#include "game/units/ChariotData.h"

namespace Korvane {

/// The player's car record: camp `Player`, and a name the game modes give it.
class PlayerChariotData final : public ChariotData {
public:
    PlayerChariotData(int32_t entityId, int32_t typeId) : ChariotData(entityId, typeId, CampType::Player) {}

    const std::string& Name() const { return m_Name; }
    void SetName(std::string name) { m_Name = std::move(name); }

private:
    std::string m_Name;
};

}  // namespace Korvane
