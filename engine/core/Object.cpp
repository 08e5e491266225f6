/*
 * Ties each object's lifetime to its handle slot, taken on construction and released on
 * destruction, and passes destroy and persistence requests to the World the target belongs to.
 */
#include "engine/core/Object.h"

#include <spdlog/spdlog.h>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace eng {

namespace {
uint64_t g_nextInstanceId = 1;
}

Object::Object(std::string name)
    : m_name(std::move(name)), m_instanceId(g_nextInstanceId++), m_handle(HandleTable::Instance().Acquire(this)) {}

Object::~Object() { HandleTable::Instance().Release(m_handle); }

void Object::Destroy(Object* object, float delay) {
    if (!object) return;
    World* world = nullptr;
    if (auto* go = dynamic_cast<GameObject*>(object))
        world = &go->GetWorld();
    else if (auto* component = dynamic_cast<Component*>(object))
        world = &component->GetWorld();
    // Only GameObjects and Components lead to a World, so other objects, such as a Mesh asset, end
    // up here and stay alive.
    if (!world) {
        spdlog::warn("Destroy: '{}' is not a scene object or component; ignored", object->GetName());
        return;
    }
    world->Destroy(*object, delay);
}

void Object::MarkPersistent(GameObject* object) {
    if (object) object->GetWorld().MarkPersistent(*object);
}

}  // namespace eng
