/*
 * Caps HP and shield at a maximum asked for on each call, so stored values are not adjusted when
 * MaxHP later drops.
 */
#include "game/entity/TargetableObjectData.h"

namespace Korvane {

void TargetableObjectData::SetHP(int32_t hp) {
    const int32_t max = MaxHP();
    m_HP = hp > max ? max : hp;
}

void TargetableObjectData::SetCurShield(int32_t shield) {
    const int32_t max = MaxShield();
    m_Shield = shield > max ? max : shield;
}

float TargetableObjectData::HPRatio() const {
    const int32_t max = MaxHP();
    // Not clamped below: HP -50 of 200 gives -0.25.
    return max > 0 ? static_cast<float>(m_HP) / static_cast<float>(max) : 0.f;
}

}  // namespace Korvane
