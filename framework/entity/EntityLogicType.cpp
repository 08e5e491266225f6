#include "framework/entity/EntityLogicType.h"

#include <typeindex>

#include "engine/core/ComponentRegistry.h"
#include "framework/base/TypeName.h"
#include "framework/entity/EntityLogic.h"

namespace fw {

EntityLogicType EntityLogicType::ByName(std::string_view name) {
    EntityLogicType t;
    const eng::ComponentRegistry& registry = eng::ComponentRegistry::Instance();
    const eng::ComponentType* type = registry.Find(name);
    if (!type || !type->factory) return t;
    // The registry knows types by index; a made instance tells whether it is an entity logic
    // and gives its type_info, so ByName("X") and Of<X>() compare equal.
    std::unique_ptr<eng::Component> probe = type->factory();
    if (!dynamic_cast<EntityLogic*>(probe.get())) return t;
    t.m_type = &typeid(*probe);
    t.m_registered = type;
    return t;
}

std::string EntityLogicType::Name() const { return m_type ? TypeName(std::type_index(*m_type)) : std::string("<none>"); }

EntityLogic* EntityLogicType::FindOn(eng::GameObject& go) const {
    if (m_find) return m_find(go);
    if (!m_registered) return nullptr;
    for (const auto& c : go.Components())
        if (m_registered->isInstance(*c)) return dynamic_cast<EntityLogic*>(c.get());
    return nullptr;
}

EntityLogic* EntityLogicType::AddTo(eng::GameObject& go) const {
    if (m_add) return m_add(go);
    if (!m_registered || !m_registered->factory) return nullptr;
    return dynamic_cast<EntityLogic*>(go.AddComponent(m_registered->factory()));
}

}  // namespace fw
