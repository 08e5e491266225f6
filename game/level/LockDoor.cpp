#include "game/level/LockDoor.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "framework/log/Log.h"

namespace Korvane {

void LockDoor::OpenDoor() {
    if (IsOpen()) return;
    fw::Log::Info("OpenDoor");  // a door opening is no error: it would fill every report's errors
    eng::Object::Destroy(&GetGameObject());
}

bool LockDoor::IsOpen() const {
    return GetGameObject().IsDestroyRequested();
}

bool LockDoor::OpenOn(eng::Collider& door) {
    LockDoor* lock = door.GetGameObject().GetComponentInParent<LockDoor>();
    if (!lock || lock->IsOpen()) return false;
    lock->OpenDoor();
    return true;
}

}  // namespace Korvane
