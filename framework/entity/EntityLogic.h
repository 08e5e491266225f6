#pragma once
#include "engine/core/Behaviour.h"
#include "framework/base/Referenceable.h"

namespace eng {
class Reflector;
class Transform;
}  // namespace eng

namespace fw {

class Entity;

/// Base of the game's entity logic classes. The entity manager calls the hooks; game classes
/// override them and call the base first. Life cycle of one instance:
///   OnInit once (the instance was made), then per show: OnShow, OnUpdate every framework
///   update while shown, attach/detach hooks, OnHide; finally OnRecycle when the pool destroys
///   the instance.
/// The base remembers the root object's layer at init; OnShow makes the entity available and
/// visible (its object active); OnHide gives the object (and its children) that layer back,
/// makes it invisible (inactive) and unavailable.
class EntityLogic : public eng::Behaviour {
public:
    static void Reflect(eng::Reflector& r);

    /// The instance this logic belongs to; null before init and after recycling.
    Entity* GetEntity() const { return m_entity; }
    /// The shown entity's id; 0 without an entity.
    int Id() const;
    /// True between OnShow and OnHide.
    bool Available() const { return m_available; }
    bool Visible() const { return m_available && m_visible; }
    /// Shows or hides the object (active flag) while available; a warning otherwise.
    void SetVisible(bool visible);
    /// The root object's layer when the instance was made.
    int OriginalLayer() const { return m_originalLayer; }

protected:
    virtual void OnInit(const UserData& userData);
    virtual void OnRecycle();
    virtual void OnShow(const UserData& userData);
    virtual void OnHide(bool isShutdown, const UserData& userData);
    /// `child` was attached under `parentTransform` (a transform of this entity).
    virtual void OnAttached(EntityLogic* child, eng::Transform* parentTransform, const UserData& userData);
    virtual void OnDetached(EntityLogic* child, const UserData& userData);
    /// This entity was attached to `parent` under `parentTransform`; its root is already
    /// parented there (world pose kept).
    virtual void OnAttachTo(EntityLogic* parent, eng::Transform* parentTransform, const UserData& userData);
    /// This entity was detached from `parent`; its root is already back in its group.
    virtual void OnDetachFrom(EntityLogic* parent, const UserData& userData);
    /// Seconds of scaled and real time since the last framework update.
    virtual void OnUpdate(float elapseSeconds, float realElapseSeconds);

private:
    friend class Entity;
    friend class EntityComponent;
    Entity* m_entity = nullptr;
    int m_originalLayer = 0;
    bool m_available = false;
    bool m_visible = false;
};

}  // namespace fw
