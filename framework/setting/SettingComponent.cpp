/*
 * Gives the component an in-memory store at construction and whenever SetStore receives null, so
 * the forwarding calls have a store to dereference.
 */
#include "framework/setting/SettingComponent.h"

#include "engine/core/ComponentRegistry.h"

namespace fw {

SettingComponent::SettingComponent() : m_store(SettingStore::InMemory()) {}

// The replaced store is destroyed without saving, so its pending changes are lost unless Save ran
// first.
void SettingComponent::SetStore(std::unique_ptr<SettingStore> store) {
    m_store = store ? std::move(store) : SettingStore::InMemory();
}

void RegisterSettingComponents(eng::ComponentRegistry& registry) {
    registry.Register<SettingComponent>("SettingComponent");
}

}  // namespace fw
