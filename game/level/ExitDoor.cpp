/*
 * Carries the player's car out through an opened door. Two flags that are never reset drive it:
 * OpenDoor sets m_open and TakeIn sets m_taken, after which new trigger entries are ignored. A car
 * that comes too early is kept in m_waiting, and Update passes it to TakeIn once the door is open.
 */
#include "game/level/ExitDoor.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflector.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "game/level/LevelTweens.h"
#include "packages/tween/Tweens.h"

namespace Korvane {

void ExitDoor::Reflect(eng::Reflector& r) {
    r.Field("aimTime", &ExitDoor::aimTime)
        .Field("doorLeft", &ExitDoor::doorLeft)
        .Field("doorRight", &ExitDoor::doorRight)
        .Field("aimPoint", &ExitDoor::aimPoint)
        .Field("collider", &ExitDoor::collider)
        .EventField("OnMoveStart", &ExitDoor::OnMoveStart)
        .EventField("OnMoveEnd", &ExitDoor::OnMoveEnd);
}

void ExitDoor::Awake() {
    if (!collider.Get()) collider = GetGameObject().GetComponent<eng::Collider>();
    if (eng::Collider* own = collider.Get()) own->SetTrigger(true);
    // OpenDoor and TakeIn start tweens, so the world's tween system is set up beforehand.
    LevelTweens::Ensure();
}

void ExitDoor::OpenDoor() {
    if (m_open) return;
    m_open = true;
    if (eng::Transform* left = doorLeft.Get()) pkg::Tweens::Rotate(*left, {0.f, -90.f, 0.f}, 1.f);
    if (eng::Transform* right = doorRight.Get()) pkg::Tweens::Rotate(*right, {0.f, 90.f, 0.f}, 1.f);
}

void ExitDoor::HoldStill() {
    if (eng::RigidBody* body = m_body.Get()) {
        body->SetVelocity({});
        body->SetAngularVelocity({});
    }
}

void ExitDoor::Update() {
    // Repeated each frame of the move, as the body could pick up speed again; the end of the tween
    // clears m_body and so stops this.
    if (m_taken) HoldStill();
    // The car was inside when the door opened: no new contact will come, so take it in now.
    if (m_open && !m_taken)
        if (eng::Collider* car = m_waiting.Get(); car && car->IsLive()) TakeIn(*car);
}

void ExitDoor::OnTriggerEnter(eng::Collider& other) {
    if (m_taken || other.GetGameObject().GetTag() != "Player") return;
    if (!m_open) {
        m_waiting = &other;
        return;
    }
    TakeIn(other);
}

void ExitDoor::OnTriggerExit(eng::Collider& other) {
    // Another Player collider leaving does not clear the one that waits.
    if (&other == m_waiting.Get()) m_waiting = nullptr;
}

void ExitDoor::TakeIn(eng::Collider& car) {
    // Set before the events fire, so a listener cannot cause a second take-in.
    m_taken = true;
    m_waiting = nullptr;
    eng::Transform* aim = aimPoint.Get();
    eng::Transform& carRoot = car.AttachedRigidBody() ? car.AttachedRigidBody()->GetTransform() : car.GetTransform();
    m_body = car.AttachedRigidBody();
    HoldStill();
    OnMoveStart.Invoke();
    // With nowhere to move to, both events fire in this call, so whoever waits for OnMoveEnd still
    // hears it.
    if (!aim) {
        OnMoveEnd.Invoke();
        return;
    }
    eng::Vector3 target = aim->GetPosition();
    // Keeps the move level: a car at height 0.4 and an aim point at 2 give a target height of 0.4.
    target.y = carRoot.GetPosition().y;
    aim->SetPosition(target);
    pkg::Tweens::LookAt(carRoot, target, aimTime);
    // The door may be gone before the tween ends, so the callback holds a Ref and checks it
    // instead of capturing this.
    eng::Ref<ExitDoor> self = this;
    pkg::Tweens::Move(carRoot, target, aimTime).WithEase(pkg::Ease::Linear).WhenDone([self] {
        if (ExitDoor* door = self.Get()) {
            door->m_body = nullptr;
            door->OnMoveEnd.Invoke();
        }
    });
}

}  // namespace Korvane
