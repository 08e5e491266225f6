#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/HandleTable.h"

namespace eng {

class GameObject;
class Transform;

/// Root of everything the engine names and can destroy: scene objects, components, assets.
/// Each object holds a slot in the HandleTable, released when it dies, so `Ref<T>` handles
/// taken to it read empty afterwards. Destruction through `Destroy` is deferred to the end of
/// the frame; until then the object is still there (and `IsDestroyRequested` says so).
class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    /// Unique for the life of the process; never reused.
    uint64_t InstanceId() const { return m_instanceId; }
    HandleTable::Handle GetHandle() const { return m_handle; }

    virtual const std::string& GetName() const { return m_name; }
    virtual void SetName(std::string name) { m_name = std::move(name); }

    /// Destroys a scene object (with its children) or a component at the end of this frame,
    /// or once `delay` scaled seconds have passed. Safe to call more than once.
    static void Destroy(Object* object, float delay = 0.f);
    /// Keeps a scene object (the root of its hierarchy) loaded across scene unloads.
    static void MarkPersistent(GameObject* object);
    /// Deep copy of a live subtree, placed as the last child of `parent` (or a root of the
    /// active scene); internal references are remapped to the copy.
    static GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);

    bool IsDestroyRequested() const { return m_destroyRequested; }

protected:
    explicit Object(std::string name = {});
    /// Overwrites the name in its own storage: no allocation once it has held a name as long.
    void AssignName(std::string_view name) { m_name.assign(name); }

private:
    friend class World;
    std::string m_name;
    uint64_t m_instanceId;
    HandleTable::Handle m_handle;
    bool m_destroyRequested = false;
};

}  // namespace eng
