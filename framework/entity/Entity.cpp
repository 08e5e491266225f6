#include "framework/entity/Entity.h"

#include "framework/entity/EntityGroup.h"
#include "framework/entity/EntityLogic.h"

namespace fw {

Entity::~Entity() {
    // A logic that outlives its instance record must not point at it.
    if (EntityLogic* logic = m_logic.Get(); logic && logic->m_entity == this) logic->m_entity = nullptr;
}

const std::string& Entity::GroupName() const {
    static const std::string none;
    return m_group ? m_group->Name() : none;
}

EntityLogic* Entity::Logic() const { return m_logic.Get(); }

}  // namespace fw
