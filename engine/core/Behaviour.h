#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/BehaviourHooks.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace eng {

class Collider;
struct Collision;

/// A component with game logic. Life cycle, with the frame phase each hook runs in:
///   Awake       once, when its object is first active (inside AddComponent on an active object)
///   OnEnable    each time it becomes live (object active in hierarchy and behaviour enabled)
///   Start       once, in the start phase before its first Update (never inside AddComponent)
///   FixedUpdate each fixed step, before physics;  Update each frame;  LateUpdate after animation
///   OnDisable   each time it stops being live
///   OnDestroy   once, at the end of the frame it was destroyed in (only if it woke)
/// Only live, started behaviours get FixedUpdate/Update/LateUpdate, in creation order.
///
/// Routines and scheduled calls belong to the behaviour: routines stop when its object is
/// deactivated or destroyed (disabling the behaviour alone does not stop them); scheduled calls
/// run in scaled time, survive deactivation and end with the behaviour.
class Behaviour : public Component {
public:
    ~Behaviour() override;

    bool IsEnabled() const { return IsEnabledSelf(); }
    void SetEnabled(bool enabled) { SetEnabledInternal(enabled); }
    bool IsActiveAndEnabled() const { return IsLive(); }
    bool HasStarted() const { return m_started; }

    /// The per-frame hooks the frame calls on this behaviour (BehaviourHook bits). Set from the
    /// concrete type by `GameObject::AddComponent<T>` and the component registry; a behaviour
    /// added any other way gets all of them. Takes effect the next time it becomes live.
    uint8_t Hooks() const { return m_hooks; }
    void SetHooks(uint8_t hooks) { m_hooks = hooks; }

    /// Runs the routine at once up to its first wait. On an inactive object it is refused with
    /// an error and the handle is empty.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();
    bool IsRunning(RoutineHandle handle) const;

    /// Calls `fn` once after `delay` scaled seconds.
    void ScheduleCall(std::string tag, std::function<void()> fn, float delay);
    /// Calls `fn` after `delay`, then every `interval` scaled seconds.
    void ScheduleRepeating(std::string tag, std::function<void()> fn, float delay, float interval);
    void CancelScheduled();
    void CancelScheduled(std::string_view tag);
    bool IsScheduled(std::string_view tag) const;
    bool IsScheduled() const;

    // Hooks. Public so that systems (physics contacts, animation events) can call them.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnAppQuit() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}

protected:
    void OnComponentAwake() override;
    void OnComponentEnable() override;
    void OnComponentDisable() override;
    void OnComponentDestroy() override;
    void OnComponentRemoved() override;

private:
    friend class World;
    bool m_started = false;
    bool m_queuedForStart = false;
    uint8_t m_hooks = HookAll;
    uint8_t m_listedHooks = 0;  // the lists it is in while live
};

}  // namespace eng
