/*
 * Registers the anchor's settings with the reflector and works out its world point.
 */
#include "game/entity/HPBarPoint.h"

#include "engine/core/Reflector.h"
#include "engine/core/Transform.h"

namespace Korvane {

void HPBarPoint::Reflect(eng::Reflector& r) {
    r.Field("keepShow", &HPBarPoint::keepShow)
        .Field("edgeShow", &HPBarPoint::edgeShow)
        .Field("fixedPoint", &HPBarPoint::fixedPoint)
        .Field("rateDelta", &HPBarPoint::rateDelta)
        .Field("isPlayer", &HPBarPoint::isPlayer)
        .Field("isBoos", &HPBarPoint::isBoos);
}

eng::Vector3 HPBarPoint::HPPoint() const {
    // Added along the world axes, so the anchor's rotation has no effect: (2, 0, 5) with the
    // default offset gives (2, 1, 5).
    return GetTransform().GetPosition() + rateDelta;
}

}  // namespace Korvane
