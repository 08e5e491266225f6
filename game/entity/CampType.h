#pragma once
#include <cstdint>
#include <string_view>

namespace Korvane {

/// The side a unit fights on. The game uses `Player` (the player's car and what it fires),
/// `Enemy` (enemy units and what they fire) and `Neutral` (neutral persons, hostages).
enum class CampType : uint8_t {
    Unknown = 0,
    Player = 1,
    Enemy = 2,
    Neutral = 3,
    Player2 = 4,
    Enemy2 = 5,
    Neutral2 = 6,
};

/// Every camp value, ascending.
inline constexpr CampType AllCampTypes[] = {CampType::Unknown, CampType::Player,  CampType::Enemy,
                                            CampType::Neutral, CampType::Player2, CampType::Enemy2,
                                            CampType::Neutral2};

/// The camp's name ("Player"); "Unknown" also for values outside the enumeration.
std::string_view CampTypeName(CampType camp);

}  // namespace Korvane
