/*
 * Binds the level's component types to the string names they are registered under. The caller
 * passes in the registry and one call fills it in a fixed order, with the destruction components
 * left to their own package's function. A new component needs both its include above and a
 * Register line below.
 */
#include "game/level/RegisterLevelComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/level/BezierSpline.h"
#include "game/level/DestructibleObject.h"
#include "game/level/DestructiblePieces.h"
#include "game/level/BombingArea.h"
#include "game/level/ElectrichEdgepig.h"
#include "game/level/EntranceGate.h"
#include "game/level/LockDoor.h"
#include "game/level/Point.h"
#include "game/level/Polyline.h"
#include "game/level/Protal.h"
#include "game/level/ProtalEntry.h"
#include "game/level/ProtalExit.h"
#include "game/level/SplineMotor.h"
#include "game/level/TrapItem.h"
#include "game/level/CloudeEffectSpawn.h"
#include "game/level/ExitDoor.h"
#include "game/level/HideByBoundary.h"
#include "game/level/HostageRoom.h"
#include "game/level/LookCamera.h"
#include "game/level/RotateBySelfY.h"
#include "game/level/SpriteProgress.h"

namespace Korvane {

// Each string is a literal separate from its template argument: renaming a class leaves the
// registered name as it was, and a mistyped string still compiles. Odd spellings such as "Protal"
// are part of the name.
void RegisterLevelComponents(eng::ComponentRegistry& registry) {
    registry.Register<BezierSpline>("BezierSpline");
    pkg::RegisterDestructionComponents(registry);
    registry.Register<DestructibleObject>("DestructibleObject");
    registry.Register<DestructiblePieces>("DestructiblePieces");
    registry.Register<Polyline>("Polyline");
    registry.Register<Point>("Point");
    registry.Register<SplineMotor>("SplineMotor");
    registry.Register<BombingArea>("BombingArea");
    registry.Register<TrapItem>("TrapItem");  // before the traps built on it
    registry.Register<ElectrichEdgepig>("ElectrichEdgepig");
    registry.Register<LockDoor>("LockDoor");
    registry.Register<EntranceGate>("EntranceGate");
    // In Start a Protal looks for a ProtalEntry and a ProtalExit among its children, so a working
    // portal uses all three of these types.
    registry.Register<Protal>("Protal");
    registry.Register<ProtalEntry>("ProtalEntry");
    registry.Register<ProtalExit>("ProtalExit");
    registry.Register<HostageRoom>("HostageRoom");
    registry.Register<SpriteProgress>("SpriteProgress");
    registry.Register<ExitDoor>("ExitDoor");
    registry.Register<HideByBoundary>("HideByBoundary");
    registry.Register<CloudeEffectSpawn>("CloudeEffectSpawn");
    registry.Register<RotateBySelfY>("RotateBySelfY");
    registry.Register<LookCamera>("LookCamera");
}

}  // namespace Korvane
