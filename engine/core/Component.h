#pragma once
#include <string>
#include <string_view>

#include "engine/core/Object.h"

namespace eng {

class GameObject;
class Transform;
class World;

/// Something attached to a scene object. A component is "live" while its object is active in
/// the hierarchy and the component is enabled; the engine reports each transition through the
/// protected `OnComponent*` hooks, which behaviours, colliders and renderers turn into their own
/// life cycle. Components that cannot be disabled simply never call `SetEnabledInternal`.
///
/// Order on one component: OnComponentAwake (once, the first time its object is active), then
/// OnComponentEnable / OnComponentDisable on every live transition, then OnComponentDestroy
/// (only if it woke) when it or its object is destroyed.
class Component : public Object {
public:
    GameObject& GetGameObject() const { return *m_gameObject; }
    Transform& GetTransform() const;
    World& GetWorld() const;

    const std::string& GetName() const override;
    void SetName(std::string name) override;
    bool HasTag(std::string_view tag) const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

    /// True between the live transitions (active in hierarchy and enabled).
    bool IsLive() const { return m_live; }
    bool IsAwake() const { return m_awake; }

    /// Creation order across the process: behaviours update in this order.
    uint64_t CreationSequence() const { return m_sequence; }

protected:
    Component();

    virtual void OnComponentAwake() {}
    virtual void OnComponentEnable() {}
    virtual void OnComponentDisable() {}
    virtual void OnComponentDestroy() {}
    /// Always runs when the component goes away, woken or not, after OnComponentDestroy.
    virtual void OnComponentRemoved() {}

    bool IsEnabledSelf() const { return m_enabled; }
    /// Changes the enabled flag and runs the live transition it causes.
    void SetEnabledInternal(bool enabled);

private:
    friend class GameObject;
    friend class World;
    // Brings the component in line with its object's activity; runs Awake the first time.
    void RefreshLive();
    void RunDestroy();

    GameObject* m_gameObject = nullptr;
    uint64_t m_sequence;
    bool m_enabled = true;
    bool m_awake = false;
    bool m_live = false;
    bool m_destroyed = false;
};

}  // namespace eng

// GameObject.h defines the template members above once GameObject is complete.
#include "engine/core/GameObject.h"
