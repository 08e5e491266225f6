/*
 * Gives camp values fixed names for log text, as in AIUtility's relation warning.
 */
#include "game/entity/CampType.h"

namespace Korvane {

std::string_view CampTypeName(CampType camp) {
    switch (camp) {
        case CampType::Player:
            return "Player";
        case CampType::Enemy:
            return "Enemy";
        case CampType::Neutral:
            return "Neutral";
        case CampType::Player2:
            return "Player2";
        case CampType::Enemy2:
            return "Enemy2";
        case CampType::Neutral2:
            return "Neutral2";
        // Breaks to the shared return below; with no default label, compilers can warn about an
        // unhandled camp.
        case CampType::Unknown:
            break;
    }
    return "Unknown";
}

}  // namespace Korvane
