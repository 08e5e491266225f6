#pragma once
#include <string>
#include <string_view>
#include <typeinfo>
#include <type_traits>

#include "engine/core/GameObject.h"

namespace eng {
struct ComponentType;
}

namespace fw {

class EntityLogic;

/// The logic class a show asks for: how to find it on an instance and how to add it when the
/// template lacks it. Made from a C++ type (`Of<T>()`) or from a registered component name
/// (`ByName`, through the engine's component registry).
class EntityLogicType {
public:
    EntityLogicType() = default;

    template <class T>
    static EntityLogicType Of() {
        static_assert(std::is_base_of_v<EntityLogic, T>, "entity logic types derive from fw::EntityLogic");
        EntityLogicType t;
        t.m_type = &typeid(T);
        t.m_find = [](eng::GameObject& go) -> EntityLogic* { return go.GetComponent<T>(); };
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
            t.m_add = [](eng::GameObject& go) -> EntityLogic* { return go.AddComponent<T>(); };
        return t;
    }
    /// The registered component type `name`; invalid when it is unknown or not an EntityLogic.
    static EntityLogicType ByName(std::string_view name);

    bool IsValid() const { return m_type != nullptr; }
    const std::type_info* Type() const { return m_type; }
    /// Readable name for messages.
    std::string Name() const;

    /// The logic of this type on `go` (its own class or one derived from it), or null.
    EntityLogic* FindOn(eng::GameObject& go) const;
    /// Adds the logic to `go`; null for abstract types.
    EntityLogic* AddTo(eng::GameObject& go) const;

    friend bool operator==(const EntityLogicType& a, const EntityLogicType& b) {
        return a.m_type == b.m_type || (a.m_type && b.m_type && *a.m_type == *b.m_type);
    }

private:
    const std::type_info* m_type = nullptr;
    const eng::ComponentType* m_registered = nullptr;  // set by ByName
    EntityLogic* (*m_find)(eng::GameObject&) = nullptr;
    EntityLogic* (*m_add)(eng::GameObject&) = nullptr;
};

}  // namespace fw
