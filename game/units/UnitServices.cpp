/*
 * Lets units call services that are filled in from elsewhere, kept per world. Owners fill the
 * entries through Current(), while the static helpers look them up with Find() on each call and
 * fall back to a neutral answer when the world, its services or the entry is absent.
 */
#include "game/units/UnitServices.h"

#include <stdexcept>

#include "engine/core/World.h"

namespace Korvane {

UnitServices& UnitServices::Current() {
    eng::World* world = eng::World::Current();
    // Throws because a reference must be returned and there is no world to hold the services.
    if (!world) throw std::logic_error("UnitServices::Current() needs a current world");
    return world->Context<UnitServices>();
}

const UnitServices* UnitServices::Find() {
    const eng::World* world = eng::World::Current();
    return world ? world->FindContext<UnitServices>() : nullptr;
}

void UnitServices::PlayerStartControl() {
    const UnitServices* services = Find();
    if (services && services->playerStartControl) services->playerStartControl();
}

void UnitServices::NotifyToOthers(TargetableObject& person, Entity* attacker) {
    const UnitServices* services = Find();
    if (services && services->notifyToOthers) services->notifyToOthers(person, attacker);
}

void UnitServices::StopEngineRunning() {
    const UnitServices* services = Find();
    if (services && services->stopEngineRunning) services->stopEngineRunning();
}

float UnitServices::MoveSpeedFactor() {
    const UnitServices* services = Find();
    // The fallback is 1 because this is a multiplier, leaving the speed unchanged.
    return services && services->moveSpeedFactor ? services->moveSpeedFactor() : 1.f;
}

float UnitServices::ReloadRewardFactor() {
    const UnitServices* services = Find();
    return services && services->reloadRewardFactor ? services->reloadRewardFactor() : 1.f;
}

float UnitServices::ReloadUpgradeEffect() {
    const UnitServices* services = Find();
    return services && services->reloadUpgradeEffect ? services->reloadUpgradeEffect() : 0.f;
}

bool UnitServices::OpenDoor(eng::Collider& door) {
    const UnitServices* services = Find();
    // Short-circuits to false before calling an empty function, which would throw.
    return services && services->openDoor && services->openDoor(door);
}

}  // namespace Korvane
