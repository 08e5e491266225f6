#pragma once
// Component types by name and by C++ type: how scenes, templates and clones create components
// and reach their fields, and how animation events and wired listeners call methods by name.
//
// Registration is explicit: each engine library (and the framework, packages and game) has a
// `RegisterXxxComponents(ComponentRegistry&)` called at start-up, since self-registering
// statics in static libraries are dropped by the linker. Registering a type again is a no-op.

#include <concepts>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <spdlog/spdlog.h>

#include "engine/core/Component.h"
#include "engine/core/BehaviourHooks.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Reflector.h"

namespace eng {

class ComponentRegistry {
public:
    static ComponentRegistry& Instance();

    /// Registers `T` as `name` (once; later calls return the first registration) and calls
    /// `T::Reflect(Reflector&)` when T declares one. Abstract types get no factory.
    template <class T>
    const ComponentType& Register(std::string name);

    const ComponentType* Find(std::string_view name) const;
    const ComponentType* Find(std::type_index type) const;
    template <class T>
    const ComponentType* Find() const {
        return Find(std::type_index(typeid(T)));
    }
    /// The registered type of `c`: its own class, or else the last registered type it is an
    /// instance of (bases register before the types built on them).
    const ComponentType* TypeOf(const Component& c) const;
    /// Calls the named method; false if c's type has no such method.
    [[nodiscard]] bool InvokeMethod(Component& c, std::string_view method) const;
    /// A new component of the named type; null for unknown or abstract types.
    std::unique_ptr<Component> Create(std::string_view name) const;

    const std::vector<std::unique_ptr<ComponentType>>& Types() const { return m_types; }

private:
    ComponentType& Insert(std::unique_ptr<ComponentType> type);

    std::vector<std::unique_ptr<ComponentType>> m_types;  // registration order
    std::unordered_map<std::string, const ComponentType*> m_byName;
    std::unordered_map<std::type_index, const ComponentType*> m_byType;
    mutable std::unordered_map<std::type_index, const ComponentType*> m_derivedCache;
};

/// Transform and the other component types of engine/core.
void RegisterCoreComponents(ComponentRegistry& registry);

template <class T>
const ComponentType& ComponentRegistry::Register(std::string name) {
    static_assert(std::is_base_of_v<Component, T>, "ComponentRegistry::Register: T must be a component");
    if (const ComponentType* existing = Find<T>()) {
        if (existing->name != name)
            spdlog::warn("Component type '{}' is already registered as '{}'; keeping '{}'", name, existing->name,
                         existing->name);
        return *existing;
    }
    auto type = std::make_unique<ComponentType>(std::move(name), std::type_index(typeid(T)));
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
        type->factory = [] {
            auto component = std::make_unique<T>();
            if constexpr (requires(T& t) { t.SetHooks(uint8_t{}); }) component->SetHooks(BehaviourHooksOf<T>());
            return std::unique_ptr<Component>(std::move(component));
        };
    type->isInstance = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
    if constexpr (requires(T& t, const T& ct) {
                      t.SetEnabled(true);
                      { ct.IsEnabled() } -> std::convertible_to<bool>;
                  }) {
        type->getEnabled = [](const Component& c) { return static_cast<const T&>(c).IsEnabled(); };
        type->setEnabled = [](Component& c, bool on) { static_cast<T&>(c).SetEnabled(on); };
    }
    ComponentType& added = Insert(std::move(type));
    if constexpr (requires(Reflector& r) { T::Reflect(r); }) {
        Reflector reflector(added, *this);
        T::Reflect(reflector);
    }
    return added;
}

template <class B>
Reflector& Reflector::Base() {
    InheritFrom(m_registry.Find<B>(), typeid(B).name());
    return *this;
}

}  // namespace eng
