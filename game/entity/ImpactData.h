#pragma once
#include <cstdint>

#include "game/entity/CampType.h"

namespace Korvane {

/// What a unit reports about itself on contact. Only `Attack` is read by the game: it is the
/// contact damage a targetable object deals on trigger contact.
class ImpactData {
public:
    ImpactData(CampType camp, int32_t hp, float attack, int32_t defense)
        : m_Camp(camp), m_HP(hp), m_Attack(attack), m_Defense(defense) {}

    CampType Camp() const { return m_Camp; }
    int32_t HP() const { return m_HP; }
    float Attack() const { return m_Attack; }
    int32_t Defense() const { return m_Defense; }

private:
    CampType m_Camp;
    int32_t m_HP;
    float m_Attack;
    int32_t m_Defense;
};

}  // namespace Korvane
