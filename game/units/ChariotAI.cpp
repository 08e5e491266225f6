/*
 * Answers the questions of the patrol and chase states and carries out their driving orders. The
 * states share one held target, which is copied from the car's weapon only in TargetFound and
 * TargetLost; the other checks compare against that copy. Movement goes out through the
 * NPCController, and numbers such as speeds, times and distances come from the car's record. When
 * the controller or record is absent, orders do nothing and queries give false or 0.
 */
#include "game/units/ChariotAI.h"

#include "engine/core/World.h"
#include "game/ai/ChaseState.h"
#include "game/ai/PatrolState.h"
#include "game/level/Polyline.h"
#include "game/units/Chariot.h"
#include "game/units/ChariotData.h"
#include "game/units/Weapon.h"
#include "game/units/WeaponData.h"

namespace Korvane {

ChariotAI::ChariotAI(Chariot& car, NPCController& controller) : m_npc(car), m_controller(&controller) {}

ChariotData* ChariotAI::Data() const { return m_npc.GetChariotData(); }

Polyline* ChariotAI::Route() const {
    const ChariotData* data = Data();
    return data ? data->Path.Get() : nullptr;
}

void ChariotAI::LookForward(bool on) const {
    if (Weapon* weapon = m_npc.Weapon()) weapon->LookForward = on;
}

// A second call while running changes nothing, so the current state and target survive it. The
// list is complete before Init takes it over, and patrol is always in it, so it can be the
// starting state.
void ChariotAI::Start() {
    if (machine.IsRunning()) return;
    target = nullptr;
    StateMachine<AIController>::StateList states;
    states.push_back(std::make_unique<PatrolState>());
    if (const ChariotData* data = Data(); data && data->ChaseState()) states.push_back(std::make_unique<ChaseState>());
    machine.Init("chariot", this, std::move(states));
    machine.Start<PatrolState>();
}

void ChariotAI::Update() { machine.Update(eng::Time::DeltaTime(), eng::Time::UnscaledDeltaTime()); }

void ChariotAI::Stop() {
    target = nullptr;
    machine.Clear();
}

bool ChariotAI::TargetFound() {
    target = m_npc.ViewTarget();
    if (!target) return false;
    LookForward(true);
    return true;
}

// True only while the weapon still holds the same target. If the weapon switches to another, this
// turns false until TargetFound or TargetLost copies the new one.
bool ChariotAI::TargetInView() const {
    const eng::Transform* held = target.Get();
    return held && held == m_npc.ViewTarget();
}

bool ChariotAI::TargetInAttack() const {
    const Weapon* weapon = m_npc.Weapon();
    return TargetInView() && weapon && weapon->TargetInAttack();
}

// Distance alone decides, so a target the weapon no longer holds can still be in chase range.
// Exactly ChaseDistance away counts as outside.
bool ChariotAI::TargetInChase() const {
    const eng::Transform* held = target.Get();
    const ChariotData* data = Data();
    return held && data &&
           eng::Vector3::Distance(m_npc.GetTransform().GetPosition(), held->GetPosition()) < data->ChaseDistance();
}

// Changes state as well as answering: if the weapon has any target, that one is adopted and the
// answer is false. Only with none is the weapon told to stop looking forward.
bool ChariotAI::TargetLost() {
    target = m_npc.ViewTarget();
    if (target) return false;
    LookForward(false);
    return true;
}

bool ChariotAI::AgentHasPath() const {
    const NPCController* c = m_controller.Get();
    return c && c->HasPath();
}

float ChariotAI::WanderInterval() const { return Data() ? Data()->WanderInterval() : 0.f; }

float ChariotAI::AttackInterval() const {
    const ChariotData* data = Data();
    const WeaponData* weapon = data ? data->GetWeaponData().get() : nullptr;
    return weapon ? weapon->AttackInterval() : 0.f;
}

float ChariotAI::ChaseTime() const { return Data() ? Data()->ChaseTime() : 0.f; }
float ChariotAI::ObserveTime() const { return Data() ? Data()->ObserveTime() : 0.f; }

void ChariotAI::StopAgent() {
    if (NPCController* c = m_controller.Get()) c->StopAgent(true);
}

void ChariotAI::SetTargetDestination() {
    NPCController* c = m_controller.Get();
    const eng::Transform* held = target.Get();
    if (c && held && Data()) c->SetTarget(held->GetPosition(), Data()->RunSpeed());
}

void ChariotAI::SetRandomDestination() {
    if (NPCController* c = m_controller.Get(); c && Data())
        c->SetRandomTarget(Data()->WanderDistance(), Data()->WalkSpeed());
}

bool ChariotAI::PatrolHasPath() const {
    const Polyline* route = Route();
    return route && route->PointCount() > 0;
}

// Restart has to come before the step, so that the advance begins from the start of the route and
// not from where an earlier patrol left off.
void ChariotAI::StartPath() {
    m_route.Restart();
    SetPointDestination(true);
}

// Arrival is read from the agent having no path left, so it is also true when the controller is
// gone.
bool ChariotAI::ArrivePathPoint() const { return !AgentHasPath(); }

// With next false the position on the route stays put and the car is sent again to the point it
// already held.
void ChariotAI::SetPointDestination(bool next) {
    const Polyline* route = Route();
    NPCController* c = m_controller.Get();
    if (!route || !c || !Data()) return;
    // Past the end of a one-way route the car holds its last point.
    if (next) m_route.Next(*route);
    c->SetTarget(m_route.Point(), Data()->WalkSpeed());
}

}  // namespace Korvane
