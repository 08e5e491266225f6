#pragma once
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

namespace Korvane {

/// A child transform's local pose, kept so a unit can be put back together for re-use.
struct TransformRecord {
    eng::Vector3 localPosition;
    eng::Quaternion localRotation;
    eng::Vector3 localScale{1.f, 1.f, 1.f};
};

}  // namespace Korvane
