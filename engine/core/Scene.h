#pragma once
#include <memory>
#include <string>
#include <vector>

namespace eng {

class GameObject;
class Transform;
class World;

/// A set of scene objects loaded together. The scene owns its objects; the hierarchy among
/// them lives in their Transforms, and the roots keep their own sibling order here. Objects
/// created in a scene that is not yet activated stay inactive until `Activate`, so a loader can
/// build everything and resolve references before the first Awake.
class Scene {
public:
    Scene(World& world, std::string name, std::string path);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& GetName() const { return m_name; }
    const std::string& GetPath() const { return m_path; }
    World& GetWorld() const { return m_world; }
    bool IsActivated() const { return m_activated; }
    /// Wakes every active object, roots in order, parents before children.
    void Activate();

    int RootCount() const { return static_cast<int>(m_roots.size()); }
    std::vector<GameObject*> Roots() const;
    std::size_t ObjectCount() const { return m_objects.size(); }

private:
    friend class GameObject;
    friend class Transform;
    friend class World;
    GameObject* Adopt(std::unique_ptr<GameObject> object);
    std::unique_ptr<GameObject> Release(GameObject* object);
    void DestroyAllNow();

    World& m_world;
    std::string m_name;
    std::string m_path;
    std::vector<std::unique_ptr<GameObject>> m_objects;  // every object, any depth
    std::vector<Transform*> m_roots;                      // sibling order of the roots
    bool m_activated = false;
};

}  // namespace eng
