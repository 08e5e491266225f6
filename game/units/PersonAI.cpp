/*
 * Supplies the patrol, assault and chase states with what they ask about a soldier and carries out
 * their movement and attack orders. The states run in `machine`, between `Start` and `Stop`; all
 * of them share one held `target`, which comes from sight or sound. Orders go on to the soldier's
 * controller with speeds and distances from its record. Missing parts are tolerated: queries then
 * give a fixed answer and orders do nothing.
 */
#include "game/units/PersonAI.h"

#include <limits>
#include <memory>

#include "engine/core/World.h"
#include "game/ai/AssaultState.h"
#include "game/ai/ChaseState.h"
#include "game/ai/NPCController.h"
#include "game/ai/PatrolState.h"
#include "game/level/Polyline.h"
#include "game/units/EnemyPerson.h"

namespace Korvane {

PersonData* PersonAI::Data() const {
    return m_npc.GetPersonData();
}
NPCController* PersonAI::Controller() const {
    return m_npc.Controller();
}

Polyline* PersonAI::Route() const {
    const PersonData* data = Data();
    return data ? data->Path.Get() : nullptr;
}

// Calling it while running changes nothing. The states are built anew each time, because `Stop`
// clears the machine. A record without the chase flag gives a machine that has no `ChaseState`, so
// a state must not count on switching to it.
void PersonAI::Start() {
    if (machine.IsRunning()) return;
    target = nullptr;
    StateMachine<AIController>::StateList states;
    states.push_back(std::make_unique<PatrolState>());
    states.push_back(std::make_unique<AssaultState>());
    if (const PersonData* data = Data(); data && data->ChaseState())
        states.push_back(std::make_unique<ChaseState>());
    machine.Init("person", this, std::move(states));
    machine.Start<PatrolState>();
}

void PersonAI::Update() {
    if (machine.IsRunning()) machine.Update(eng::Time::DeltaTime(), eng::Time::UnscaledDeltaTime());
}

void PersonAI::Stop() {
    target = nullptr;
    machine.Clear();
}

// Not a mere question: it replaces the held target on each call. Sight wins over sound, and with
// neither the target becomes null.
bool PersonAI::TargetFound() {
    if (eng::Transform* seen = m_npc.ViewTarget())
        target = seen;
    else
        target = m_npc.SoundTarget.Get();
    return target.Get() != nullptr;
}

// A target known only by sound is held but is not the soldier's `ViewTarget`, so the answer is
// false.
bool PersonAI::TargetInView() const {
    const eng::Transform* held = target.Get();
    return held && held == m_npc.ViewTarget();
}

// Infinity stands for no target, so a test for being closer than some range fails by itself.
float PersonAI::DistanceToTarget() const {
    const eng::Transform* held = target.Get();
    return held ? eng::Vector3::Distance(m_npc.GetTransform().GetPosition(), held->GetPosition())
                : std::numeric_limits<float>::infinity();
}

// The edge is outside: with a radius of 8, a distance of 7.9 is in attack range and 8 is not.
bool PersonAI::TargetInAttack() const {
    const PersonData* data = Data();
    return target.Get() && data && DistanceToTarget() < data->AttackRadius();
}

bool PersonAI::TargetInChase() const {
    const PersonData* data = Data();
    return target.Get() && data && DistanceToTarget() < data->ChaseDistance();
}

// The sound target has to go as well, or the next `TargetFound` would pick it up again. A target
// still in sight can be found again at once.
bool PersonAI::TargetLost() {
    m_npc.SoundTarget = nullptr;
    target = nullptr;
    return true;
}

bool PersonAI::AgentHasPath() const {
    const NPCController* c = Controller();
    return c && c->HasPath();
}

float PersonAI::WanderInterval() const {
    return Data() ? Data()->WanderInterval() : 0.f;
}
float PersonAI::AttackInterval() const {
    return Data() ? Data()->AttackInterval() : 0.f;
}
float PersonAI::ChaseTime() const {
    return Data() ? Data()->ChaseTime() : 0.f;
}
float PersonAI::ObserveTime() const {
    return Data() ? Data()->ObserveTime() : 0.f;
}

void PersonAI::StopAgent() {
    if (NPCController* c = Controller()) c->StopAgent(true);
}

// Sends the target's position as it is now, so following a moving target takes repeated calls.
void PersonAI::SetTargetDestination() {
    NPCController* c = Controller();
    const eng::Transform* held = target.Get();
    if (c && held && Data()) c->SetTarget(held->GetPosition(), Data()->RunSpeed());
}

void PersonAI::SetRandomDestination() {
    if (NPCController* c = Controller(); c && Data())
        c->SetRandomTarget(Data()->WanderDistance(), Data()->WalkSpeed());
}

void PersonAI::TryAttack() {
    if (NPCController* c = Controller()) c->TryAttack();
}

void PersonAI::RotateBody(eng::Vector3 eulers) {
    m_npc.GetTransform().Rotate(eulers);
}

bool PersonAI::PatrolHasPath() const {
    const Polyline* route = Route();
    return route && route->PointCount() > 0;
}

// The first point is reached by a step from the restarted route, just as later ones are.
void PersonAI::StartPath() {
    m_route.Restart();
    SetPointDestination(true);
}

// Without a controller the answer is true, so nothing waits for a walk that cannot happen.
bool PersonAI::ArrivePathPoint() const {
    const NPCController* c = Controller();
    return !c || c->Arrived();
}

// With `next` false the current point is sent again, which puts a soldier that was led away back
// on its route without skipping a point.
void PersonAI::SetPointDestination(bool next) {
    const Polyline* route = Route();
    NPCController* c = Controller();
    if (!route || !c || !Data() || route->PointCount() == 0) return;
    // Past the end of a one-way route the soldier holds its last point.
    if (next) m_route.Next(*route);
    c->SetTarget(m_route.Point(), Data()->WalkSpeed());
}

bool PersonAI::HasExplore() const {
    return m_npc.ExplorePoint().has_value();
}

// Asks about the controller's latest destination, whatever it was, so it tells of the explore
// point only after `UpdateExploreMovement` has sent the soldier there.
bool PersonAI::ArriveExplorePoint() const {
    const NPCController* c = Controller();
    return !c || c->Arrived();
}

void PersonAI::UpdateExploreMovement() {
    NPCController* c = Controller();
    if (c && Data() && m_npc.ExplorePoint()) c->SetTarget(*m_npc.ExplorePoint(), Data()->RunSpeed());
}

// Clearing the point makes `HasExplore` false, so the same point is not explored twice unless it
// is set again.
void PersonAI::CompleteExplore() {
    m_npc.SetExplorePoint(std::nullopt);
}

}  // namespace Korvane
