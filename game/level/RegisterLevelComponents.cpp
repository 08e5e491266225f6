#include "game/level/RegisterLevelComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/level/BezierSpline.h"
#include "game/level/EntranceGate.h"
#include "game/level/LockDoor.h"
#include "game/level/Point.h"
#include "game/level/Polyline.h"
#include "game/level/Protal.h"
#include "game/level/ProtalEntry.h"
#include "game/level/ProtalExit.h"
#include "game/level/SplineMotor.h"

namespace Korvane {

void RegisterLevelComponents(eng::ComponentRegistry& registry) {
    registry.Register<BezierSpline>("BezierSpline");
    registry.Register<Polyline>("Polyline");
    registry.Register<Point>("Point");
    registry.Register<SplineMotor>("SplineMotor");
    registry.Register<LockDoor>("LockDoor");
    registry.Register<EntranceGate>("EntranceGate");
    registry.Register<Protal>("Protal");
    registry.Register<ProtalEntry>("ProtalEntry");
    registry.Register<ProtalExit>("ProtalExit");
}

}  // namespace Korvane
