#include "game/units/UnitServices.h"

#include <stdexcept>

#include "engine/core/World.h"
#include "framework/log/Log.h"

namespace Korvane {

UnitServices& UnitServices::Current() {
    eng::World* world = eng::World::Current();
    if (!world) throw std::logic_error("UnitServices::Current() needs a current world");
    return world->Context<UnitServices>();
}

const UnitServices* UnitServices::Find() {
    const eng::World* world = eng::World::Current();
    return world ? world->FindContext<UnitServices>() : nullptr;
}

void UnitServices::ShowEffect(int typeId, eng::Vector3 position, eng::Quaternion rotation, float keepTime) {
    if (!eng::World::Current()) return;
    UnitServices& services = Current();
    if (services.showEffect) {
        services.showEffect(typeId, position, rotation, keepTime);
    } else if (!services.m_WarnedEffect) {
        services.m_WarnedEffect = true;
        fw::Log::Warning("No effect service in this world: effect {0} and later ones are not shown.", typeId);
    }
}

bool UnitServices::IsViewRange(const Entity& child) {
    const UnitServices* services = Find();
    return services && services->isViewRange && services->isViewRange(child);
}

void UnitServices::SetPlayerAnchor(HPBarPoint* point) {
    if (!eng::World::Current()) return;
    UnitServices& services = Current();
    if (services.setPlayerAnchor) {
        services.setPlayerAnchor(point);
    } else if (point && !services.m_WarnedAnchor) {
        services.m_WarnedAnchor = true;
        fw::Log::Warning("No HP bar service in this world: the player's car has no bar.");
    }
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

bool UnitServices::DestroyBySplash(eng::Collider& collider) {
    const UnitServices* services = Find();
    return services && services->destroyBySplash && services->destroyBySplash(collider);
}

}  // namespace Korvane
