/*
 * Forwards framework updates and clean-up to each pool, whatever its object type; pools are ticked
 * in real time, not game time.
 */
#include "framework/objectpool/ObjectPoolComponent.h"

#include "engine/core/ComponentRegistry.h"

namespace fw {

ObjectPoolComponent::~ObjectPoolComponent() = default;

void ObjectPoolComponent::ReleaseAllUnused() {
    for (auto& [key, pool] : m_pools) pool->ReleaseAllUnused();
}

void ObjectPoolComponent::OnFrameworkUpdate(float /*elapseSeconds*/, float realElapseSeconds) {
    for (auto& [key, pool] : m_pools) pool->Tick(realElapseSeconds);
}

void ObjectPoolComponent::OnDestroy() {
    // Objects are released while the pools are still in the map; clearing it then destroys the
    // emptied pools.
    for (auto& [key, pool] : m_pools) pool->Shutdown();
    m_pools.clear();
}

void RegisterObjectPoolComponents(eng::ComponentRegistry& registry) {
    registry.Register<ObjectPoolComponent>("ObjectPoolComponent");
}

}  // namespace fw
