/*
 * Steps the current shaker by the frame's delta time, provided it is active and lives in the world
 * being updated.
 */
#include "packages/camerashake/CameraShakeSystem.h"

#include "engine/core/World.h"
#include "packages/camerashake/CameraShaker.h"

namespace pkg {

void CameraShakeSystem::AfterUpdate(eng::World& world) {
    CameraShaker* shaker = CameraShaker::Instance();
    if (shaker && shaker->IsActiveAndEnabled() && &shaker->GetWorld() == &world)
        shaker->StepFrame(world.Clock().deltaTime);
}

}  // namespace pkg
