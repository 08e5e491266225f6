#pragma once
#include <cmath>
#include <cstdint>

#include "engine/core/StructReflector.h"
#include "engine/core/Vector3.h"

namespace Korvane {

/// A position in thousandths of a unit, for waypoints that must compare exactly.
struct Int3 {
    static constexpr int32_t Precision = 1000;
    static constexpr float FloatPrecision = 1000.f;
    static constexpr float PrecisionFactor = 0.001f;

    int32_t x = 0, y = 0, z = 0;

    /// Each component × 1000, rounded to the nearest integer (halves to even).
    static Int3 FromVector(eng::Vector3 v) {
        return {static_cast<int32_t>(std::lrint(v.x * FloatPrecision)),
                static_cast<int32_t>(std::lrint(v.y * FloatPrecision)),
                static_cast<int32_t>(std::lrint(v.z * FloatPrecision))};
    }
    eng::Vector3 ToVector() const {
        return {static_cast<float>(x) * PrecisionFactor, static_cast<float>(y) * PrecisionFactor,
                static_cast<float>(z) * PrecisionFactor};
    }
    bool operator==(const Int3&) const = default;

    static void Reflect(eng::StructReflector& r) {
        r.Field("x", &Int3::x).Field("y", &Int3::y).Field("z", &Int3::z);
    }
};

struct Int2 {
    int32_t x = 0, y = 0;
    bool operator==(const Int2&) const = default;
};

}  // namespace Korvane
