#pragma once
#include <cstdint>
#include <typeindex>
#include <vector>

namespace eng {
class World;
}

namespace fw {

class FrameworkComponent;
class FrameworkRoot;

/// Framework components by kind, filled as they wake. A kind that is not present yields null,
/// which is how optional managers (network, download, ...) read as absent.
///
/// Each world has its own table (a world context, gone with the world), so two runs in one
/// process share nothing. A component registers in its own world; the lookups read the
/// current world's table, and without a current world find nothing. Main thread only.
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
    /// Changes whenever a component registers or leaves; 0 without a current world.
    static uint64_t Version();
    /// The same, for a given world's table.
    static const std::vector<FrameworkComponent*>& Components(const eng::World& world);
    static bool Contains(const eng::World& world, const FrameworkComponent* component);
    static uint64_t Version(const eng::World& world);

    /// The framework root that ticks the components; null before it wakes.
    static FrameworkRoot* Root();

    /// Adds `c` to its world's table under its most-derived type; false (and an error) if that
    /// type is taken there.
    [[nodiscard]] static bool Register(FrameworkComponent& c);
    /// Removes `c` from the table it joined.
    static void Unregister(FrameworkComponent& c);
    /// Makes `root` the root of `world`; false if that world already has another.
    [[nodiscard]] static bool SetRoot(eng::World& world, FrameworkRoot& root);
    static void ClearRoot(eng::World& world, const FrameworkRoot& root);
};

}  // namespace fw
