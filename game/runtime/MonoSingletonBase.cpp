/*
 * Gives component singletons their shared scene work: turning a type into a short name, keeping
 * one persistent object to hang them under, and searching the loaded scenes for an instance that
 * is already there. The search goes through FindFirstLive, which hands each scene root to the
 * recursive SearchLive. Both the search and HasWorld depend on the current world and answer null
 * or false while there is none.
 */
#include "game/runtime/MonoSingletonBase.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace Korvane {

// "Korvane::Pool<eng::Asset>" has its "<" at 13, so the last "::" at or before that is the one at
// 7; erasing 9 characters leaves "Pool<eng::Asset>". If demangling fails, the raw type name goes
// through the same steps.
std::string MonoSingletonBase::SimpleTypeName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so it must be released with free, not
    // delete.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    // Template arguments may hold "::" too; only the outer name's qualifiers are dropped.
    const std::size_t angle = name.find('<');
    const std::size_t colon = name.rfind("::", angle == std::string::npos ? std::string::npos : angle);
    if (colon != std::string::npos) name.erase(0, colon + 2);
    return name;
}

eng::GameObject& MonoSingletonBase::FindOrCreateBoot() {
    if (eng::GameObject* boot = eng::GameObject::Find(BootName)) return *boot;
    eng::GameObject* boot = eng::GameObject::Create(BootName);
    eng::Object::MarkPersistent(boot);
    return *boot;
}

void MonoSingletonBase::ParentUnderBoot(eng::GameObject& object) {
    object.GetTransform().SetParent(&FindOrCreateBoot().GetTransform());
}

namespace {
// An inactive object ends the search for its whole subtree. An object's own components are tried
// before its children.
eng::Component* SearchLive(const eng::GameObject& go, bool (*isT)(const eng::Component&)) {
    if (!go.ActiveInHierarchy()) return nullptr;
    for (const auto& c : go.Components())
        if (c->IsLive() && !c->IsDestroyRequested() && isT(*c)) return c.get();
    for (int i = 0, n = go.ChildCount(); i < n; ++i)
        if (eng::Component* found = SearchLive(*go.GetChildObject(i), isT)) return found;
    return nullptr;
}
}  // namespace

eng::Component* MonoSingletonBase::FindFirstLive(bool (*isT)(const eng::Component&)) {
    eng::World* world = eng::World::Current();
    if (!world) return nullptr;
    for (const auto& scene : world->Scenes())
        for (eng::GameObject* root : scene->Roots())
            if (eng::Component* found = SearchLive(*root, isT)) return found;
    return nullptr;
}

bool MonoSingletonBase::HasWorld() { return eng::World::Current() != nullptr; }

}  // namespace Korvane
