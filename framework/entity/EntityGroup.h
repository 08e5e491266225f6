#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/Ref.h"
#include "framework/entity/EntityGroupSettings.h"

namespace eng {
class Transform;
}

namespace fw {

class Entity;

/// A named entity group and its instance pool. Every instance made for the group stays in the
/// pool, shown or idle; a hidden entity's instance becomes idle and is reused by the next show
/// of the same asset and logic class. Every `instanceAutoReleaseInterval` real seconds idle
/// instances beyond `instanceCapacity` (least recently used first) and idle instances unused
/// for `instanceExpireTime` are released: the recycler runs (OnRecycle, object destroyed).
class EntityGroup {
public:
    /// `recycle` takes over and destroys a released instance; `holder` is where idle instances
    /// live.
    EntityGroup(EntityGroupSettings settings, eng::Transform* holder, std::function<void(std::unique_ptr<Entity>)> recycle);
    ~EntityGroup();
    EntityGroup(const EntityGroup&) = delete;
    EntityGroup& operator=(const EntityGroup&) = delete;

    const std::string& Name() const { return m_settings.name; }
    const EntityGroupSettings& Settings() const { return m_settings; }
    float InstanceAutoReleaseInterval() const { return m_settings.instanceAutoReleaseInterval; }
    void SetInstanceAutoReleaseInterval(float seconds) { m_settings.instanceAutoReleaseInterval = seconds; }
    int InstanceCapacity() const { return m_settings.instanceCapacity; }
    void SetInstanceCapacity(int capacity) { m_settings.instanceCapacity = capacity > 0 ? capacity : 0; }
    float InstanceExpireTime() const { return m_settings.instanceExpireTime; }
    void SetInstanceExpireTime(float seconds) { m_settings.instanceExpireTime = seconds; }
    int InstancePriority() const { return m_settings.instancePriority; }
    void SetInstancePriority(int priority) { m_settings.instancePriority = priority; }

    /// Object the group's instances hang under while not attached; null once destroyed.
    eng::Transform* Holder() const { return m_holder.Get(); }

    /// Instances in the pool, in use or idle.
    int InstanceCount() const { return static_cast<int>(m_instances.size()); }
    /// Idle instances.
    int IdleInstanceCount() const;
    /// Instances in use (shown, or reserved for a show that is about to complete).
    int EntityCount() const { return InstanceCount() - IdleInstanceCount(); }

    /// Instances of that asset and logic class, in use or idle.
    int InstanceCountOf(std::string_view assetName, const std::type_info& logicType) const;
    /// Takes an idle instance of that asset and logic class; null when none.
    Entity* Spawn(std::string_view assetName, const std::type_info& logicType);
    /// Adds a new instance, in use.
    Entity* Register(std::unique_ptr<Entity> entity);
    /// Makes an in-use instance idle again.
    void Unspawn(Entity& entity);
    bool Contains(const Entity* entity) const;

    /// Counts real time and releases when the interval has passed.
    void Tick(float realElapseSeconds);
    /// Releases idle instances over capacity or expired, now.
    void Release();
    void ReleaseAllUnused();
    /// Releases every instance, in use or not (the group is going away).
    void Shutdown();

private:
    struct Instance {
        std::unique_ptr<Entity> entity;
        bool inUse = true;
        float lastUseTime = 0.f;
    };
    void ReleaseWhere(const std::vector<bool>& release);

    EntityGroupSettings m_settings;
    eng::Ref<eng::Transform> m_holder;
    std::function<void(std::unique_ptr<Entity>)> m_recycle;
    std::vector<Instance> m_instances;
    std::vector<std::size_t> m_idleBuffer;  // Release's scratch, reused
    std::vector<bool> m_releaseBuffer;
    float m_sinceRelease = 0.f;
};

}  // namespace fw
