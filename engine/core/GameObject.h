#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/BehaviourHooks.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {

class Scene;
class Transform;
class World;

/// A node of a scene: a name, a tag, a layer, an active flag and an ordered list of
/// components, the first of which is always its Transform (which holds the hierarchy).
/// Objects are owned by their scene; create them with `Create` and end them with `Destroy`.
///
/// Activity: an object is active in the hierarchy when it and all its ancestors are active and
/// its scene has been activated. Becoming active runs, per component in order, Awake (the
/// first time) and then OnEnable; parents before children. Becoming inactive runs OnDisable
/// the same way and stops the routines of its behaviours.
class GameObject final : public Object {
public:
    /// A new active object, last among the roots of the world's active scene, or the last child
    /// of `parent` (in the parent's scene).
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
    /// Renames in place, reusing the name's storage: for objects renamed on every reuse.
    void Rename(std::string_view name) { AssignName(name); }
    /// First active object with that name (depth-first over every loaded scene), or, for a path
    /// with slashes ("UIRoot/UICamera"), the active root with the first name followed by
    /// direct children. Nullptr when missing.
    static GameObject* Find(std::string_view nameOrPath);

    ~GameObject() override;

    Transform& GetTransform() const { return *m_transform; }
    Scene* GetScene() const { return m_scene; }
    World& GetWorld() const;

    int GetLayer() const { return m_layer; }
    void SetLayer(int layer);
    const std::string& GetTag() const { return m_tag; }
    void SetTag(std::string tag) { m_tag = std::move(tag); }
    bool HasTag(std::string_view tag) const { return m_tag == tag; }

    bool ActiveSelf() const { return m_activeSelf; }
    bool ActiveInHierarchy() const { return m_activeInHierarchy; }
    void SetActive(bool active);

    /// Adds a component. On an active object its Awake and OnEnable run inside this call;
    /// Start waits for the next start phase. Adding a Transform subtype replaces the Transform.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        if constexpr (requires(T& t) { t.SetHooks(uint8_t{}); }) component->SetHooks(BehaviourHooksOf<T>());
        return static_cast<T*>(AddComponent(std::move(component)));
    }
    Component* AddComponent(std::unique_ptr<Component> component);
    template <class T>
    T* GetOrAddComponent() {
        if (T* existing = GetComponent<T>()) return existing;
        return AddComponent<T>();
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : m_components)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& c : m_components)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    /// Self first, then descendants depth-first in child order. Objects inactive in the
    /// hierarchy are skipped unless `includeInactive`.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    /// Self first, then each ancestor.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

    const std::vector<std::unique_ptr<Component>>& Components() const { return m_components; }
    /// Shortcuts over the Transform hierarchy, usable where Transform is incomplete.
    int ChildCount() const;
    GameObject* GetChildObject(int index) const;
    GameObject* GetParentObject() const;
    int ComponentIndex(const Component* component) const;

    /// Destroys a component of this object now (no deferral). For engine use: loaders that
    /// fail half-way and scene unloads.
    void RemoveComponentNow(Component* component);

private:
    friend class World;
    friend class Scene;
    friend class Transform;
    GameObject(std::string name, Scene* scene);

    void RefreshActive();   // recompute activity of this subtree and run the transitions
    bool ComputeActive() const;
    void SetSceneRecursive(Scene* scene);

    std::vector<std::unique_ptr<Component>> m_components;
    Transform* m_transform = nullptr;
    Scene* m_scene = nullptr;
    std::string m_tag = "Untagged";
    int m_layer = 0;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = false;
    bool m_dying = false;            // set while being destroyed: reads inactive from then on
    std::size_t m_sceneIndex = 0;    // position in the owning scene's object list
};

}  // namespace eng

namespace eng {

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !m_activeInHierarchy) return nullptr;
    if (T* self = GetComponent<T>()) return self;
    for (int i = 0, n = ChildCount(); i < n; ++i)
        if (T* found = GetChildObject(i)->GetComponentInChildren<T>(includeInactive)) return found;
    return nullptr;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !m_activeInHierarchy) return;
    GetComponents<T>(out);
    for (int i = 0, n = ChildCount(); i < n; ++i) GetChildObject(i)->GetComponentsInChildren<T>(out, includeInactive);
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (const GameObject* go = this; go; go = go->GetParentObject()) {
        if (!includeInactive && !go->ActiveInHierarchy()) continue;
        if (T* found = go->GetComponent<T>()) return found;
    }
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return m_gameObject->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return m_gameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return m_gameObject->GetComponentInParent<T>(includeInactive);
}

}  // namespace eng

// Most users of a scene object also move it.
#include "engine/core/Transform.h"
