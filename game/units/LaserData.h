#pragma once
#include "game/units/AccessoryObjectData.h"

namespace Korvane {

/// The record of one beam of a weapon in laser mode; its owner is the weapon.
class LaserData final : public AccessoryObjectData {
public:
    static constexpr int32_t TypeIdLaser = 90000;

    using AccessoryObjectData::AccessoryObjectData;

    float KeepTime() const { return m_KeepTime; }
    void SetKeepTime(float keepTime) { m_KeepTime = keepTime; }

private:
    float m_KeepTime = 3.f;
};

}  // namespace Korvane
