/*
 * Finds the stage log kept as a context of a world; Current only picks the running world and
 * leaves the lookup to Of.
 */
#include "game/core/StageLog.h"

#include <cassert>

#include "engine/core/World.h"

namespace Korvane {

StageLog& StageLog::Current() {
    eng::World* world = eng::World::Current();
    assert(world && "the stage log belongs to a running world");
    return Of(*world);
}

StageLog& StageLog::Of(eng::World& world) { return world.Context<StageLog>(); }

}  // namespace Korvane
