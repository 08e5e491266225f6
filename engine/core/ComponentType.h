#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace eng {

class Component;
class ReadContext;
class WriteContext;

/// One serialised value of a component or reflected struct. `self` is the owner: a
/// `Component*` for component fields, the struct itself for struct fields.
struct FieldInfo {
    std::string name;
    /// Reads `value` into the owner; false (the field keeps its value) after reporting why.
    std::function<bool(void* self, const nlohmann::json& value, ReadContext& ctx)> read;
    std::function<nlohmann::json(const void* self, WriteContext& ctx)> write;
};

/// A parameterless method callable by name (animation events, scene-wired listeners).
struct MethodInfo {
    std::string name;
    std::function<void(Component&)> call;
};

/// Everything the registry knows of one component type: how to make it, how to tell an
/// instance, and its serialised fields, methods and wireable events, inherited ones included.
struct ComponentType {
    ComponentType(std::string typeName, std::type_index typeIndex) : name(std::move(typeName)), type(typeIndex) {}

    std::string name;
    std::type_index type;
    /// Registered base whose fields this type took over (`Reflector::Base`), or null.
    const ComponentType* base = nullptr;
    /// Null for abstract types.
    std::function<std::unique_ptr<Component>()> factory;
    std::function<bool(const Component&)> isInstance;
    /// Set when the type has `SetEnabled(bool)` / `IsEnabled()` (behaviours, colliders...).
    std::function<bool(const Component&)> getEnabled;
    std::function<void(Component&, bool)> setEnabled;
    std::vector<FieldInfo> fields;    ///< own and inherited, in declaration order (events too)
    std::vector<MethodInfo> methods;  ///< own and inherited
    std::vector<std::string> events;  ///< names of the event fields among `fields`

    const FieldInfo* FindField(std::string_view fieldName) const;
    const MethodInfo* FindMethod(std::string_view methodName) const;
    /// True when this is `other` or took `other` over as a (transitive) base.
    bool IsOrDerivesFrom(const ComponentType& other) const;
};

/// Calls a registered method of `c`'s type by name; false when it has none. (A free function
/// so headers below the registry can call it.)
[[nodiscard]] bool InvokeComponentMethod(Component& c, std::string_view method);

}  // namespace eng
