#pragma once
#include <cstdint>
#include <typeindex>
#include <vector>

namespace fw {

class FrameworkComponent;
class FrameworkRoot;

/// Framework components by kind, filled as they wake. A kind that is not present yields null,
/// which is how optional managers (network, download, ...) read as absent. Process-wide, on the
/// main thread: one running game at a time.
class Registry {
public:
    /// The component registered as exactly T, else the first registered one that is a T;
    /// null when none.
    template <class T>
    static T* Get() {
        if (FrameworkComponent* exact = Find(std::type_index(typeid(T)))) return static_cast<T*>(exact);
        for (FrameworkComponent* c : Components())
            if (T* t = dynamic_cast<T*>(c)) return t;
        return nullptr;
    }
    static FrameworkComponent* Find(std::type_index type);
    /// Registered components in registration order.
    static const std::vector<FrameworkComponent*>& Components();
    static bool Contains(const FrameworkComponent* component);
    /// Changes whenever a component registers or leaves.
    static uint64_t Version();

    /// The framework root that ticks the components; null before it wakes.
    static FrameworkRoot* Root();

    /// Adds `c` under its most-derived type; false (and an error) if that type is taken.
    static bool Register(FrameworkComponent& c);
    static void Unregister(FrameworkComponent& c);
    static bool SetRoot(FrameworkRoot* root);
    static void ClearRoot(FrameworkRoot* root);
};

}  // namespace fw
