#include "game/units/EnemyChariot.h"

#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "framework/log/Log.h"
#include "game/units/Weapon.h"

namespace Korvane {

void EnemyChariot::OnShow(const fw::UserData& userData) {
    Chariot::OnShow(userData);
    m_Data = std::dynamic_pointer_cast<EnemyChariotData>(userData);
    if (!m_Data) {
        fw::Log::Error("Enemy Chariot data is invalid.");
        return;
    }
    eng::Collider* collider = CachedCollider();
    if (eng::RigidBody* body = collider ? collider->AttachedRigidBody() : nullptr)
        body->SetFreezeRotation(true);
}

void EnemyChariot::OnHide(bool isShutdown, const fw::UserData& userData) {
    Chariot::OnHide(isShutdown, userData);
    StopAllRoutines();
}

void EnemyChariot::OnAttached(fw::EntityLogic* child, eng::Transform* parentTransform,
                              const fw::UserData& userData) {
    Chariot::OnAttached(child, parentTransform, userData);
    // Enemies show where they look.
    if (Korvane::Weapon* weapon = Weapon()) weapon->RenderFOV(true);
}

}  // namespace Korvane
