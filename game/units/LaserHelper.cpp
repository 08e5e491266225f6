/*
 * Exposes the beam's settings to reflection by name and stretches the beam object along its local
 * y axis.
 */
#include "game/units/LaserHelper.h"

#include "engine/core/Reflector.h"
#include "engine/core/Transform.h"

namespace Korvane {

void LaserHelper::Reflect(eng::Reflector& r) {
    r.Field("length", &LaserHelper::length)
        .Field("radius", &LaserHelper::radius)
        .Field("maxDistance", &LaserHelper::maxDistance)
        .Field("showTime", &LaserHelper::showTime)
        .Field("hideTime", &LaserHelper::hideTime);
}

// A value of 5 gives a half of 3, so y scale 3 and y position 2. Position minus scale is -1 at
// every length, which keeps the near end fixed.
void LaserHelper::SetLength(float value) {
    length = value;
    const float half = (value + 1.f) * 0.5f;
    GetTransform().SetLocalScale({1.f, half, 1.f});
    GetTransform().SetLocalPosition({0.f, half - 1.f, 0.f});
}

}  // namespace Korvane
