/*
 * Stores component types and finds them by name or C++ type, then uses them to create components
 * and call methods by name. Insert fills both maps, and TypeOf falls back to an instance test for
 * classes that were not registered themselves. Bases must be registered before the types built on
 * them, since inheritance copies their members and the fallback relies on that order.
 */
#include "engine/core/ComponentRegistry.h"

#include "engine/core/Transform.h"

namespace eng {

const FieldInfo* ComponentType::FindField(std::string_view fieldName) const {
    for (const FieldInfo& f : fields)
        if (f.name == fieldName) return &f;
    return nullptr;
}

const MethodInfo* ComponentType::FindMethod(std::string_view methodName) const {
    for (const MethodInfo& m : methods)
        if (m.name == methodName) return &m;
    return nullptr;
}

// Compares addresses, which works because the registry keeps one entry per C++ type. A type counts
// as deriving from itself.
bool ComponentType::IsOrDerivesFrom(const ComponentType& other) const {
    for (const ComponentType* t = this; t; t = t->base)
        if (t == &other) return true;
    return false;
}

bool InvokeComponentMethod(Component& c, std::string_view method) {
    return ComponentRegistry::Instance().InvokeMethod(c, method);
}

void Reflector::InheritFrom(const ComponentType* base, std::string_view baseName) {
    if (!base) {
        spdlog::error("Component type '{}': base {} is not registered; register it first", m_type.name, baseName);
        return;
    }
    m_type.base = base;
    // These are copies, so anything added to the base later does not reach this type.
    for (const FieldInfo& f : base->fields) AddField(f);
    for (const MethodInfo& m : base->methods) m_type.methods.push_back(m);
    for (const std::string& e : base->events) m_type.events.push_back(e);
}

ComponentRegistry& ComponentRegistry::Instance() {
    static ComponentRegistry registry;
    return registry;
}

ComponentType& ComponentRegistry::Insert(std::unique_ptr<ComponentType> type) {
    // The type lives on the heap, so this reference and the map pointers stay valid when the
    // vector grows.
    ComponentType& added = *type;
    m_types.push_back(std::move(type));
    m_byType.emplace(added.type, &added);
    if (!m_byName.emplace(added.name, &added).second)
        spdlog::error("Component type name '{}' is already taken by another type; this one is found by C++ type only",
                      added.name);
    // The new type may be a closer match for a class whose fallback, or lack of one, was cached.
    m_derivedCache.clear();
    return added;
}

const ComponentType* ComponentRegistry::Find(std::string_view name) const {
    auto it = m_byName.find(std::string(name));
    return it == m_byName.end() ? nullptr : it->second;
}

const ComponentType* ComponentRegistry::Find(std::type_index type) const {
    auto it = m_byType.find(type);
    return it == m_byType.end() ? nullptr : it->second;
}

const ComponentType* ComponentRegistry::TypeOf(const Component& c) const {
    const std::type_index dynamicType(typeid(c));
    if (const ComponentType* exact = Find(dynamicType)) return exact;
    if (auto it = m_derivedCache.find(dynamicType); it != m_derivedCache.end()) return it->second;
    const ComponentType* found = nullptr;
    // No early exit: the last match wins. If a base and then a derived type are registered, an
    // unregistered subclass of the derived type matches both and gets the derived one.
    for (const auto& t : m_types)
        if (t->isInstance(c)) found = t.get();
    // Null is cached as well, so an unknown class is scanned once until the next Insert.
    m_derivedCache.emplace(dynamicType, found);
    return found;
}

bool ComponentRegistry::InvokeMethod(Component& c, std::string_view method) const {
    const ComponentType* type = TypeOf(c);
    const MethodInfo* m = type ? type->FindMethod(method) : nullptr;
    // False covers both an unregistered type and an unknown method.
    if (!m) return false;
    m->call(c);
    return true;
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name) const {
    const ComponentType* type = Find(name);
    // The factory is empty for types that are abstract or lack a default constructor.
    if (!type || !type->factory) return nullptr;
    return type->factory();
}

void RegisterCoreComponents(ComponentRegistry& registry) { registry.Register<Transform>("Transform"); }

}  // namespace eng
