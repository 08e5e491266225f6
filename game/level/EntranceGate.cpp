/*
 * Opens and shuts a gate by comparing on which side of its plane the car and the living enemies
 * stand. OnTriggerExit remembers the car and may shut the gate, and Update may open it again; both
 * ask WouldLockAway, which gathers enemy positions afresh. SetClosed alone changes the state,
 * keeping m_closed, the collider and the bars in step. After reopening, it takes another exit by
 * the player to shut the gate.
 */
#include "game/level/EntranceGate.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Reflector.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "framework/log/Log.h"
#include "game/entity/EntityExtension.h"
#include "game/entity/ProduceBatch.h"
#include "game/entity/TargetableObject.h"

namespace Korvane {

namespace {

// [m] a unit this close to the gate's plane counts as on neither side: it is in the passage.
constexpr float kInPassage = 0.5f;

// Signed distance along the gate's forward axis: positive in front, negative behind.
float Side(const eng::Transform& gate, eng::Vector3 point) {
    return eng::Vector3::Dot(point - gate.GetPosition(), gate.Forward());
}

}  // namespace

void EntranceGate::Reflect(eng::Reflector& r) {
    r.Field("collider", &EntranceGate::collider).Field("bars", &EntranceGate::bars);
}

void EntranceGate::Awake() {
    if (!collider) collider = GetGameObject().GetComponent<eng::Collider>();
    SetClosed(false);
}

void EntranceGate::OnTriggerExit(eng::Collider& other) {
    if (m_closed || other.GetGameObject().GetTag() != "Player") return;
    eng::RigidBody* body = other.AttachedRigidBody();
    // Following the body's transform tracks the car itself, not one of its child colliders.
    m_player = body ? &body->GetTransform() : &other.GetTransform();
    if (!WouldLockAway(m_player->GetPosition())) SetClosed(true);
}

void EntranceGate::Update() {
    // Gathering enemies walks all scenes, so it is done per frame only while the gate is shut.
    if (!m_closed) return;
    // A wave that appears beyond the shut gate after it closed opens it again.
    if (eng::Transform* car = m_player.Get(); car && WouldLockAway(car->GetPosition())) SetClosed(false);
}

bool EntranceGate::WouldLockAway(eng::Vector3 car) const {
    const eng::Transform& gate = GetTransform();
    const float carSide = Side(gate, car);
    for (const eng::Vector3& enemy : LivingRecordedEnemies()) {
        const float enemySide = Side(gate, enemy);
        // With the car at -4, an enemy at 3 gives true, while one at 0.3 is in the passage and is
        // skipped.
        if (std::abs(enemySide) > kInPassage && (enemySide > 0.f) != (carSide > 0.f)) return true;
    }
    return false;
}

// Applies the state even when it is unchanged, so Awake and Start can use it to set up the parts;
// only the log line needs a real change.
void EntranceGate::SetClosed(bool closed) {
    if (closed != m_closed) fw::Log::Debug("Entrance gate '{}' {}", GetName(), closed ? "shuts" : "opens");
    m_closed = closed;
    if (eng::Collider* own = collider.Get()) own->SetTrigger(!closed);
    if (eng::Transform* shown = bars.Get()) shown->GetGameObject().SetActive(closed);
}

std::vector<eng::Vector3> EntranceGate::LivingRecordedEnemies() {
    std::vector<eng::Vector3> out;
    eng::World* world = eng::World::Current();
    if (!world) return out;
    std::vector<ProduceBatch*> batches;
    for (const auto& scene : world->Scenes())
        for (eng::GameObject* root : scene->Roots()) root->GetComponentsInChildren<ProduceBatch>(batches);
    // Batches hold ids, so an id that yields no TargetableObject is skipped, as is a dead one.
    for (const ProduceBatch* batch : batches)
        for (int id : batch->entities)
            if (const auto* unit = dynamic_cast<const TargetableObject*>(EntityExtension::GetGameEntity(id));
                unit && !unit->IsDead())
                out.push_back(unit->GetTransform().GetPosition());
    return out;
}

}  // namespace Korvane
