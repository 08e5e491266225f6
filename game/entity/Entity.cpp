#include "game/entity/Entity.h"

#include <charconv>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "framework/log/Log.h"

namespace Korvane {

void Entity::OnInit(const fw::UserData& userData) {
    fw::EntityLogic::OnInit(userData);
    m_CachedAnimation = GetGameObject().GetComponent<eng::ClipPlayer>();
    m_CachedAnimator = GetGameObject().GetComponent<eng::Animator>();
}

void Entity::OnShow(const fw::UserData& userData) {
    m_EntityData = std::dynamic_pointer_cast<EntityData>(userData);
    if (!m_EntityData) {
        fw::Log::Error("Entity data is invalid.");
        // Still made available: an instance that never was would stay active in its pool
        // after its hide.
        fw::EntityLogic::OnShow(userData);
        return;
    }
    // Pooled instances are renamed on every show; in place, so ids of any length cost no heap work.
    char name[32] = "[Entity ";
    char* end = std::to_chars(name + 8, name + sizeof name - 1, Id()).ptr;
    *end++ = ']';
    GetGameObject().Rename({name, static_cast<std::size_t>(end - name)});
    eng::Transform& t = GetTransform();
    t.SetLocalPosition(m_EntityData->Position());
    t.SetLocalRotation(m_EntityData->Rotation());
    t.SetLocalScale({1.f, 1.f, 1.f});
    fw::EntityLogic::OnShow(userData);
}

}  // namespace Korvane
