#pragma once
#include <cstdint>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace fw {

class EntityGroup;
class EntityLogic;

/// One pooled entity instance: a template instance (its root object) with its logic. The
/// entity manager owns it; between a show and its hide it carries the shown entity's id.
/// Pointers to it are valid while it stays shown (the pool may destroy it once it is idle);
/// across frames, hold the id and ask `EntityComponent::GetEntity`.
class Entity {
public:
    Entity(const Entity&) = delete;
    Entity& operator=(const Entity&) = delete;
    ~Entity();

    /// The shown entity's id (the last one while idle).
    int Id() const { return m_id; }
    const std::string& AssetName() const { return m_assetName; }
    EntityGroup* Group() const { return m_group; }
    const std::string& GroupName() const;
    /// The instance's root object; null once something destroyed it.
    eng::GameObject* Root() const { return m_root.Get(); }
    /// The logic component; null once destroyed.
    EntityLogic* Logic() const;
    /// The logic class this instance was made for.
    const std::type_info* LogicType() const { return m_logicType; }

    /// True between the show and the hide.
    bool IsShown() const { return m_shown; }
    /// The entity this one is attached to, or null.
    Entity* Parent() const { return m_parent; }
    /// Attached entities in attach order.
    const std::vector<Entity*>& Children() const { return m_children; }

private:
    friend class EntityComponent;
    friend class EntityGroup;
    Entity() = default;

    int m_id = 0;
    std::string m_assetName;
    EntityGroup* m_group = nullptr;
    eng::Ref<eng::GameObject> m_root;
    eng::Ref<EntityLogic> m_logic;
    const std::type_info* m_logicType = nullptr;
    eng::Ref<eng::Asset> m_template;  // one resource reference, given back when recycled
    bool m_shown = false;
    bool m_hiding = false;
    uint64_t m_showSerial = 0;  // which show this is, so stale snapshots are told apart
    Entity* m_parent = nullptr;
    std::vector<Entity*> m_children;
};

}  // namespace fw
