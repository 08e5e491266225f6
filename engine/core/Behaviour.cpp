/*
 * Connects the component life cycle to the game-logic hooks and to the world's services. The
 * OnComponent functions forward to Awake, OnEnable, OnDisable and OnDestroy, telling the world
 * when the behaviour goes live or dead. Routines and scheduled calls are held by the world under
 * this behaviour's address, which serves as their owner key.
 */
#include "engine/core/Behaviour.h"

#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace eng {

Behaviour::~Behaviour() = default;

void Behaviour::OnComponentAwake() { Awake(); }

void Behaviour::OnComponentEnable() {
    // The world is told before the hook runs, here and in OnComponentDisable, so game code runs
    // after that bookkeeping.
    GetWorld().OnBehaviourLive(*this);
    OnEnable();
}

void Behaviour::OnComponentDisable() {
    GetWorld().OnBehaviourDead(*this);
    OnDisable();
}

void Behaviour::OnComponentDestroy() { OnDestroy(); }

void Behaviour::OnComponentRemoved() {
    // A call left pending would still fire after the behaviour is gone, using whatever its
    // function captured.
    GetWorld().Routines().StopAll(this);
    GetWorld().Calls().Cancel(this);
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    // Tests the object, not the behaviour's enabled flag, so a disabled behaviour on an active
    // object can still start routines.
    if (!GetGameObject().ActiveInHierarchy()) {
        spdlog::error("Routine couldn't be started because the game object '{}' is inactive", GetName());
        return {};
    }
    return GetWorld().Routines().Start(this, std::move(routine));
}

void Behaviour::StopRoutine(RoutineHandle handle) { GetWorld().Routines().Stop(handle); }
void Behaviour::StopAllRoutines() { GetWorld().Routines().StopAll(this); }
bool Behaviour::IsRunning(RoutineHandle handle) const { return GetWorld().Routines().IsRunning(handle); }

void Behaviour::ScheduleCall(std::string tag, std::function<void()> fn, float delay) {
    GetWorld().Calls().Schedule(this, std::move(tag), std::move(fn), delay);
}

void Behaviour::ScheduleRepeating(std::string tag, std::function<void()> fn, float delay, float interval) {
    GetWorld().Calls().ScheduleRepeating(this, std::move(tag), std::move(fn), delay, interval);
}

void Behaviour::CancelScheduled() { GetWorld().Calls().Cancel(this); }
void Behaviour::CancelScheduled(std::string_view tag) { GetWorld().Calls().Cancel(this, tag); }
bool Behaviour::IsScheduled(std::string_view tag) const { return GetWorld().Calls().IsScheduled(this, tag); }
bool Behaviour::IsScheduled() const { return GetWorld().Calls().IsScheduled(this); }

}  // namespace eng
