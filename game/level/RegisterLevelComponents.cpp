#include "game/level/RegisterLevelComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/level/BezierSpline.h"
#include "game/level/CloudeEffectSpawn.h"
#include "game/level/ExitDoor.h"
#include "game/level/HideByBoundary.h"
#include "game/level/HostageRoom.h"
#include "game/level/LookCamera.h"
#include "game/level/Point.h"
#include "game/level/Polyline.h"
#include "game/level/RotateBySelfY.h"
#include "game/level/SplineMotor.h"
#include "game/level/SpriteProgress.h"

namespace Korvane {

void RegisterLevelComponents(eng::ComponentRegistry& registry) {
    registry.Register<BezierSpline>("BezierSpline");
    registry.Register<Polyline>("Polyline");
    registry.Register<Point>("Point");
    registry.Register<SplineMotor>("SplineMotor");
    registry.Register<HostageRoom>("HostageRoom");
    registry.Register<SpriteProgress>("SpriteProgress");
    registry.Register<ExitDoor>("ExitDoor");
    registry.Register<HideByBoundary>("HideByBoundary");
    registry.Register<CloudeEffectSpawn>("CloudeEffectSpawn");
    registry.Register<RotateBySelfY>("RotateBySelfY");
    registry.Register<LookCamera>("LookCamera");
}

}  // namespace Korvane
