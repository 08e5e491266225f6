#pragma once
#include "engine/core/StructReflector.h"
#include "game/entity/DamageType.h"

namespace Korvane {

/// A trap's settings, set on the scene object. The electric trap reads the damage, its kind and
/// its interval; the radius, the delay and `justOnce` are there for other kinds of trap.
struct TrapItemData {
    float damageRadius = 0.f;
    float damageValue = 0.f;
    DamageType damageType = DamageType::normalDamage;
    /// [Units: s]
    float damageDelayTime = 0.f;
    /// [Units: s]
    float damageInterval = 0.f;
    bool justOnce = false;

    TrapItemData() = default;
    TrapItemData(float radius, float value, DamageType type, float delayTime, float interval, bool once)
        : damageRadius(radius), damageValue(value), damageType(type), damageDelayTime(delayTime),
          damageInterval(interval), justOnce(once) {}

    float DamageRadius() const { return damageRadius; }
    float DamageValue() const { return damageValue; }
    DamageType GetDamageType() const { return damageType; }
    float DamageDelayTime() const { return damageDelayTime; }
    float DamageInterval() const { return damageInterval; }
    bool JustOnce() const { return justOnce; }

    static void Reflect(eng::StructReflector& r) {
        r.Field("damageRadius", &TrapItemData::damageRadius)
            .Field("damageValue", &TrapItemData::damageValue)
            .EnumField("damageType", &TrapItemData::damageType,
                       {{"normalDamage", DamageType::normalDamage},
                        {"piercingDamage", DamageType::piercingDamage},
                        {"percentNormalDamage", DamageType::percentNormalDamage},
                        {"percentPiercingDamage", DamageType::percentPiercingDamage}})
            .Field("damageDelayTime", &TrapItemData::damageDelayTime)
            .Field("damageInterval", &TrapItemData::damageInterval)
            .Field("justOnce", &TrapItemData::justOnce);
    }
};

}  // namespace Korvane
