/*
 * Moves a door key between lying on the map, being held and being used up. The state lives in the
 * KeyData record: OnTriggerEnter() changes it on touch, OnUpdate() follows the holder while the
 * key is held, and DropKey() puts it back on the map when an enemy carrier dies.
 */
#include "game/units/Key.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "framework/log/Log.h"
#include "game/entity/EntityExtension.h"
#include "game/units/UnitServices.h"

namespace Korvane {

void Key::OnShow(const fw::UserData& userData) {
    Entity::OnShow(userData);
    keyData = std::dynamic_pointer_cast<KeyData>(userData);
    holder.Reset();
    m_carrier.Reset();
}

void Key::OnHide(bool isShutdown, const fw::UserData& userData) {
    // Without this, the carrier's later death would call DropKey() on a hidden key.
    StopListening();
    holder.Reset();
    Entity::OnHide(isShutdown, userData);
}

void Key::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    Entity::OnUpdate(elapseSeconds, realElapseSeconds);
    if (!keyData || keyData->keyStats == KeyStats::OnMap) return;
    // Copies the position only; the key keeps its own rotation.
    if (eng::Transform* carrier = holder.Get()) GetTransform().SetPosition(carrier->GetPosition());
}

void Key::OnTriggerEnter(eng::Collider& other) {
    if (!Available() || !keyData) return;
    const std::string& tag = other.GetGameObject().GetTag();
    if (keyData->keyStats == KeyStats::OnMap) {
        if (tag == "Player") {
            keyData->keyStats = KeyStats::HoldByPlayer;
            holder = &other.GetTransform();
        } else if (tag == "Enemy" && keyData->canPickUpByEnemy) {
            keyData->keyStats = KeyStats::HoldByEnemy;
            // Spent at pickup, so after a drop the check above already turns enemies away.
            keyData->canPickUpByEnemy = false;
            holder = &other.GetTransform();
            // The collider may sit on a child object, so the unit whose death matters is searched
            // for up the hierarchy.
            if (auto* carrier = other.GetGameObject().GetComponentInParent<TargetableObject>()) {
                m_carrier = carrier;
                carrier->OnDeadAction.AddListener(this, &Key::DropKey);
            }
        }
        // One touch either picks the key up or tries a door, never both.
        return;
    }
    if (keyData->keyStats == KeyStats::HoldByPlayer && tag == "BlockDoor") {
        // The key is used up only by a door that did open: losing it to anything else would
        // leave the stage without a way out.
        if (UnitServices::OpenDoor(other)) OpenDoorEnd();
    }
}

void Key::StopListening() {
    if (TargetableObject* carrier = m_carrier.Get()) carrier->OnDeadAction.RemoveListener(this, &Key::DropKey);
    m_carrier.Reset();
}

void Key::DropKey() {
    // The key is not moved here: it stays where the last OnUpdate() placed it.
    if (keyData) keyData->keyStats = KeyStats::OnMap;
    StopListening();
    holder.Reset();
}

void Key::OpenDoorEnd() {
    fw::Log::Info("OpenDoorEnd");  // as the door's own line: no error
    EntityExtension::HideEntity(*this);
}

}  // namespace Korvane
