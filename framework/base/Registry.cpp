/*
 * Keeps one table of framework components per world, stored as a context of that world. Components
 * enter through Register and leave through Unregister, while lookups scan the table of the current
 * or a given world and treat a missing table as an empty one. A version number moves with each
 * change to the component list, so callers can detect that a list they derived from it is stale.
 * The root is held beside the list and does not affect the version.
 */
#include "framework/base/Registry.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "framework/base/FrameworkComponent.h"
#include "framework/base/TypeName.h"
#include "framework/log/Log.h"

namespace fw {

namespace {

/// One world's table.
struct RegistryState {
    std::vector<FrameworkComponent*> components;
    std::vector<std::type_index> types;  // parallel to components
    // Starts at 1 so that an existing table never reports 0, the answer given when there is none.
    uint64_t version = 1;
    FrameworkRoot* root = nullptr;
};

// Lets Components return a reference even when there is no table.
const std::vector<FrameworkComponent*> kNone;

const RegistryState* StateOf(const eng::World* world) { return world ? world->FindContext<RegistryState>() : nullptr; }
const RegistryState* Current() { return StateOf(eng::World::Current()); }

// Matches the exact type only; the fallback to derived types is in Registry::Get.
FrameworkComponent* FindIn(const RegistryState* s, std::type_index type) {
    if (!s) return nullptr;
    for (std::size_t i = 0; i < s->types.size(); ++i)
        if (s->types[i] == type) return s->components[i];
    return nullptr;
}

bool ContainsIn(const RegistryState* s, const FrameworkComponent* component) {
    return s && std::find(s->components.begin(), s->components.end(), component) != s->components.end();
}

}  // namespace

FrameworkComponent* Registry::Find(std::type_index type) { return FindIn(Current(), type); }

// The reference is to the live list, so registering or unregistering while iterating over it
// invalidates the iterators.
const std::vector<FrameworkComponent*>& Registry::Components() {
    const RegistryState* s = Current();
    return s ? s->components : kNone;
}

bool Registry::Contains(const FrameworkComponent* component) { return ContainsIn(Current(), component); }

uint64_t Registry::Version() {
    const RegistryState* s = Current();
    return s ? s->version : 0;
}

const std::vector<FrameworkComponent*>& Registry::Components(const eng::World& world) {
    const RegistryState* s = StateOf(&world);
    return s ? s->components : kNone;
}

bool Registry::Contains(const eng::World& world, const FrameworkComponent* component) {
    return ContainsIn(StateOf(&world), component);
}

uint64_t Registry::Version(const eng::World& world) {
    const RegistryState* s = StateOf(&world);
    return s ? s->version : 0;
}

FrameworkRoot* Registry::Root() {
    const RegistryState* s = Current();
    return s ? s->root : nullptr;
}

// Registering again is a harmless success and leaves the version alone.
bool Registry::Register(FrameworkComponent& c) {
    if (c.m_registeredIn) return true;
    eng::World& world = c.GetGameObject().GetWorld();
    RegistryState& s = world.Context<RegistryState>();
    // typeid on a reference gives the dynamic type, so a base and a class derived from it take
    // separate slots and can both register.
    const std::type_index type(typeid(c));
    if (FrameworkComponent* existing = FindIn(&s, type)) {
        Log::Error("Framework component '{0}' is already registered (on '{1}'); the one on '{2}' is ignored.", TypeName(type),
                   existing->GetGameObject().GetName(), c.GetGameObject().GetName());
        return false;
    }
    s.components.push_back(&c);
    s.types.push_back(type);
    c.m_registeredIn = &world;
    ++s.version;
    return true;
}

// Uses the world remembered at registration. A component refused as a duplicate has none, so
// unregistering it does nothing and the accepted one stays.
void Registry::Unregister(FrameworkComponent& c) {
    eng::World* world = c.m_registeredIn;
    c.m_registeredIn = nullptr;
    RegistryState* s = world ? world->FindContext<RegistryState>() : nullptr;
    if (!s) return;
    for (std::size_t i = 0; i < s->components.size(); ++i) {
        if (s->components[i] != &c) continue;
        // Both vectors lose the same index, because FindIn pairs them by position. Erasing rather
        // than swapping with the last keeps registration order.
        s->components.erase(s->components.begin() + static_cast<std::ptrdiff_t>(i));
        s->types.erase(s->types.begin() + static_cast<std::ptrdiff_t>(i));
        ++s->version;
        break;
    }
}

// Setting the same root twice succeeds.
bool Registry::SetRoot(eng::World& world, FrameworkRoot& root) {
    RegistryState& s = world.Context<RegistryState>();
    if (s.root && s.root != &root) return false;
    s.root = &root;
    return true;
}

// Only the root in place can clear itself, so one that SetRoot refused cannot remove it.
void Registry::ClearRoot(eng::World& world, const FrameworkRoot& root) {
    RegistryState* s = world.FindContext<RegistryState>();
    if (s && s->root == &root) s->root = nullptr;
}

}  // namespace fw
