/*
 * Keeps a scene's objects in an owning array where each object stores its own index, so adding and
 * releasing need no search. Root order lives apart in m_roots, which drives activation and
 * teardown.
 */
#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace eng {

Scene::Scene(World& world, std::string name, std::string path)
    : m_world(world), m_name(std::move(name)), m_path(std::move(path)) {}

Scene::~Scene() = default;

void Scene::Activate() {
    if (m_activated) return;
    // Set before the hooks run, so a nested Activate returns at once.
    m_activated = true;
    const std::vector<Transform*> roots = m_roots;  // hooks may create or move roots
    // Skips a root that an earlier hook moved to another scene.
    for (Transform* root : roots)
        if (root->GetGameObject().GetScene() == this) root->GetGameObject().RefreshActive();
}

std::vector<GameObject*> Scene::Roots() const {
    std::vector<GameObject*> roots;
    roots.reserve(m_roots.size());
    for (Transform* t : m_roots) roots.push_back(&t->GetGameObject());
    return roots;
}

GameObject* Scene::Adopt(std::unique_ptr<GameObject> object) {
    GameObject* raw = object.get();
    raw->m_scene = this;
    raw->m_sceneIndex = m_objects.size();
    m_objects.push_back(std::move(object));
    return raw;
}

std::unique_ptr<GameObject> Scene::Release(GameObject* object) {
    const std::size_t index = object->m_sceneIndex;
    std::unique_ptr<GameObject> owned = std::move(m_objects[index]);
    // The last object fills the gap: releasing index 1 of 4 moves object 3 to index 1. Releasing
    // the last object must skip this, as its pointer has already been moved out.
    if (index + 1 != m_objects.size()) {
        m_objects[index] = std::move(m_objects.back());
        m_objects[index]->m_sceneIndex = index;
    }
    m_objects.pop_back();
    return owned;
}

void Scene::DestroyAllNow() {
    while (!m_roots.empty()) m_world.DestroyNow(m_roots.back()->GetGameObject());
}

}  // namespace eng
