/*
 * Builds scene nodes, finds them by name, and keeps their active state and component list
 * consistent. Create hands the node to a scene and links its Transform before RefreshActive runs,
 * because the activity computation reads the Transform's parent. SetActive changes only the
 * object's own flag; RefreshActive then recomputes the cached hierarchy flag, notifies the
 * components and descends to the children. The Transform sits at index 0 of the component list,
 * and adding and removing components both rely on that.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace eng {

GameObject::GameObject(std::string name, Scene* scene) : Object(std::move(name)), m_scene(scene) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
    World* world = parent ? &parent->GetWorld() : World::Current();
    if (!world) {
        spdlog::error("GameObject::Create('{}'): no world is current", name);
        return nullptr;
    }
    Scene* scene = parent ? parent->GetGameObject().GetScene() : world->ActiveScene();
    // The scene takes ownership here, so `go` is a plain non-owning pointer from this point on.
    GameObject* go = scene->Adopt(std::unique_ptr<GameObject>(new GameObject(std::move(name), scene)));
    auto transform = std::make_unique<Transform>();
    transform->m_gameObject = go;
    go->m_transform = transform.get();
    go->m_components.push_back(std::move(transform));
    go->m_transform->m_parent = parent;
    go->m_transform->SiblingList().push_back(go->m_transform);
    // The hierarchy flag starts false, so this runs a transition only if the new object computes
    // as active.
    go->RefreshActive();
    return go;
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
    World* world = World::Current();
    if (!world || nameOrPath.empty()) return nullptr;
    if (nameOrPath.front() == '/') nameOrPath.remove_prefix(1);
    const auto slash = nameOrPath.find('/');
    if (slash != std::string_view::npos) {
        const std::string_view rootName = nameOrPath.substr(0, slash);
        for (const auto& scene : world->Scenes())
            for (Transform* root : scene->m_roots) {
                // A root that matches by name but lacks the rest of the path does not end the
                // search, since several roots may share a name.
                if (root->GetName() != rootName || !root->GetGameObject().ActiveInHierarchy()) continue;
                if (Transform* t = root->Find(nameOrPath.substr(slash + 1)); t && t->GetGameObject().ActiveInHierarchy())
                    return &t->GetGameObject();
            }
        return nullptr;
    }
    // Depth-first over every active object.
    std::vector<Transform*> stack;
    for (const auto& scene : world->Scenes()) {
        // Pushed in reverse so the first root is popped first. With children A and B, B is pushed
        // before A, and A's whole subtree is visited before B.
        for (auto it = scene->m_roots.rbegin(); it != scene->m_roots.rend(); ++it) stack.push_back(*it);
        while (!stack.empty()) {
            Transform* t = stack.back();
            stack.pop_back();
            // Skipping here also drops the subtree, as its children are never pushed.
            if (!t->GetGameObject().ActiveInHierarchy()) continue;
            if (t->GetName() == nameOrPath) return &t->GetGameObject();
            for (int i = t->ChildCount() - 1; i >= 0; --i) stack.push_back(t->GetChild(i));
        }
    }
    return nullptr;
}

World& GameObject::GetWorld() const { return m_scene->GetWorld(); }

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer >= LayerTable::Count) {
        spdlog::error("Layer {} for '{}' is out of range 0..31", layer, GetName());
        return;
    }
    m_layer = layer;
}

void GameObject::SetActive(bool active) {
    if (m_activeSelf == active) return;
    m_activeSelf = active;
    RefreshActive();
}

bool GameObject::ComputeActive() const {
    // Reads the parent's cached flag instead of walking up the ancestors, so a parent's flag must
    // be updated before its children are refreshed.
    if (!m_activeSelf || m_dying || !m_scene || !m_scene->IsActivated()) return false;
    const Transform* parent = m_transform->GetParent();
    return !parent || parent->GetGameObject().m_activeInHierarchy;
}

void GameObject::RefreshActive() {
    const bool active = ComputeActive();
    // An unchanged result leaves the subtree alone. Setting a child active under an inactive
    // parent still computes false, so no hook runs until the parent is activated.
    if (active == m_activeInHierarchy) return;
    m_activeInHierarchy = active;
    if (!active) {
        // Deactivation stops every routine of the object, enabled behaviour or not.
        for (const auto& c : m_components)
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) GetWorld().Routines().StopAll(b);
    }
    // Hooks may add components or flip activity again; index loops see additions, and a nested
    // flip has already brought everything below in line.
    for (std::size_t i = 0; i < m_components.size(); ++i) {
        m_components[i]->RefreshLive();
        if (m_activeInHierarchy != active) return;
    }
    for (std::size_t i = 0; i < m_transform->m_children.size(); ++i) {
        m_transform->m_children[i]->GetGameObject().RefreshActive();
        if (m_activeInHierarchy != active) return;
    }
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
    if (!component) return nullptr;
    component->m_gameObject = this;
    if (auto* transform = dynamic_cast<Transform*>(component.get())) {
        // A Transform subtype (a UI rectangle) takes over the pose and the hierarchy.
        transform->AdoptHierarchyOf(*m_transform);
        m_transform = transform;
        // This assignment destroys the old Transform, so its hierarchy must be adopted and
        // m_transform repointed first.
        m_components[0] = std::move(component);
        transform->RefreshLive();
        return transform;
    }
    Component* raw = component.get();
    // Stored before RefreshLive, so hooks that run there already find the component on its object.
    m_components.push_back(std::move(component));
    raw->RefreshLive();
    return raw;
}

int GameObject::ComponentIndex(const Component* component) const {
    for (std::size_t i = 0; i < m_components.size(); ++i)
        if (m_components[i].get() == component) return static_cast<int>(i);
    return -1;
}

void GameObject::RemoveComponentNow(Component* component) {
    const int index = ComponentIndex(component);
    // Index 0 is the Transform and is refused with an error; -1, a component not on this object,
    // is ignored silently.
    if (index <= 0) {
        if (index == 0) spdlog::error("The Transform of '{}' cannot be removed", GetName());
        return;
    }
    component->RunDestroy();
    // The hooks may have reordered the list.
    const int now = ComponentIndex(component);
    // The index is -1 if a hook already took the component out, and then nothing is left to erase.
    if (now > 0) m_components.erase(m_components.begin() + now);
}

int GameObject::ChildCount() const { return m_transform->ChildCount(); }
GameObject* GameObject::GetChildObject(int index) const {
    Transform* child = m_transform->GetChild(index);
    return child ? &child->GetGameObject() : nullptr;
}
GameObject* GameObject::GetParentObject() const {
    Transform* parent = m_transform->GetParent();
    return parent ? &parent->GetGameObject() : nullptr;
}

void GameObject::SetSceneRecursive(Scene* scene) {
    // Ownership passes straight from the old scene to the new one, so the object and its
    // components survive the move.
    if (m_scene != scene) scene->Adopt(m_scene->Release(this));
    for (Transform* child : m_transform->m_children) child->GetGameObject().SetSceneRecursive(scene);
}

}  // namespace eng
