#pragma once
#include <string>
#include <typeinfo>

#include "engine/core/Behaviour.h"

namespace eng {
class GameObject;
}

namespace Korvane {

/// The non-template half of `MonoSingleton<T>`: the scene work every component singleton
/// shares (naming, the "Boot" holder, the search for a live instance).
class MonoSingletonBase : public eng::Behaviour {
public:
    /// Name of the object that holds singletons made on demand; it survives scene changes.
    static constexpr const char* BootName = "Boot";

    /// "UpdateManager" for Korvane::UpdateManager: the class name without namespaces.
    static std::string SimpleTypeName(const std::type_info& type);
    /// The "Boot" object, created (and marked to survive scene changes) when missing. An
    /// existing one is returned as it is.
    static eng::GameObject& FindOrCreateBoot();
    /// Makes "Boot" the parent of `object`.
    static void ParentUnderBoot(eng::GameObject& object);
    /// The first live (enabled, active in the hierarchy) component matching `isT` across the
    /// loaded scenes, roots in order, depth first.
    template <class T>
    static T* FindFirstLive();
    /// Main-thread check used by `Instance()`: true when a world exists to create objects in.
    static bool HasWorld();

private:
    static eng::Component* FindFirstLive(bool (*isT)(const eng::Component&));
};

template <class T>
T* MonoSingletonBase::FindFirstLive() {
    return static_cast<T*>(FindFirstLive([](const eng::Component& c) { return dynamic_cast<const T*>(&c) != nullptr; }));
}

}  // namespace Korvane
