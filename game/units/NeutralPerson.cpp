/*
 * Drives a hostage from its show to its escape. The show starts the activation walk by itself; on
 * arrival the `Cheer` routine plays, pays the reward and opens the escape stage. From then on each
 * arrival seen by the update asks for the next route point, until none is left.
 */
#include "game/units/NeutralPerson.h"

#include "engine/core/Wait.h"
#include "game/core/GameEntry.h"
#include "game/level/Polyline.h"
#include "game/progress/ItemComponent.h"

namespace Korvane {

namespace {
constexpr float kCheerStartDelay = 0.1f;  // [s] for the cheer state to have started
}  // namespace

void NeutralPerson::OnInit(const fw::UserData& userData) {
    Person::OnInit(userData);
}

void NeutralPerson::OnShow(const fw::UserData& userData) {
    Person::OnShow(userData);
    if (NPCController* c = Controller()) {
        c->OnActive();
        c->StopAgent(true);
    }
    // Must follow the base show, which loads the record and resets the stage to `NotActivated`; in
    // another stage or without a record this call does nothing.
    ActivateAI();
}

void NeutralPerson::OnActiveAI() {
    Person::OnActiveAI();
    m_route.Restart();
    StopAllRoutines();
    StartRoutine(Cheer());
}

eng::Routine NeutralPerson::Cheer() {
    eng::Animator* animator =
        Controller() && Controller()->GetAnimator() ? Controller()->GetAnimator() : CachedAnimator();
    if (animator) animator->Play("Cheer");
    co_await eng::Wait::Seconds{kCheerStartDelay};
    // Read only after the short wait above, since before it the animator may still report the
    // previous state's length. Without an animator the wait is zero.
    co_await eng::Wait::Seconds{animator ? animator->GetCurrentStateInfo(1).length : 0.f};
    if (ItemComponent* items = GameEntry::ItemComponent())
        items->TryGetReward(RescueRewardId, GetTransform().GetPosition(), GetTransform().GetRotation());
    m_ActivedAI = Escaping;
    SetPointDestination();
}

void NeutralPerson::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    Person::OnUpdate(elapseSeconds, realElapseSeconds);
    if (m_ActivedAI != Escaping) return;
    if (const NPCController* c = Controller(); c && c->Arrived()) SetPointDestination();
}

void NeutralPerson::SetPointDestination() {
    const Polyline* route = m_Data ? m_Data->Path.Get() : nullptr;
    NPCController* c = Controller();
    // Without a route, a mover or a next point the hostage is out: it leaves.
    if (!route || !c || route->PointCount() == 0 || !m_route.Next(*route)) {
        // Escaping uses the same way out as dying, with no attacker.
        OnDead(nullptr);
        return;
    }
    c->SetTarget(m_route.Point(), m_Data->RunSpeed());
}

void NeutralPerson::OnDead(Entity* attacker) {
    if (NPCController* c = Controller()) c->OnInactive();
    Person::OnDead(attacker);
}

void NeutralPerson::OnHide(bool isShutdown, const fw::UserData& userData) {
    Person::OnHide(isShutdown, userData);
    // Stops a `Cheer` still in progress, so a hidden hostage pays no reward and starts no escape.
    StopAllRoutines();
}

}  // namespace Korvane
