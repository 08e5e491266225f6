/*
 * Runs a controller's state machines on one object. Advance binds the controller, applies queued
 * Play calls, moves each layer's time, takes transitions, works out root motion, poses the clips
 * and then sends the collected events. Parameter values lie in m_values in the controller's
 * parameter order: setters write them, transitions read them and reset triggers. Bind must have
 * run before m_layers or m_values are indexed; the const getters cannot bind and fall back to the
 * controller's defaults. State times are normalized, so 1 is one full pass.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include <spdlog/spdlog.h>

#include "engine/animation/AnimationEventDispatch.h"
#include "engine/animation/AnimationWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Reflector.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace eng {
namespace {

// [Limit: loop passes whose events one update sends; a bigger jump skips the oldest passes]
constexpr long kMaxPassesPerUpdate = 1000;

const char* TypeName(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Float: return "float";
        case AnimatorParameterType::Bool: return "bool";
        case AnimatorParameterType::Trigger: return "trigger";
    }
    return "?";
}

// Moves a normalized time: with length 2, speed 1 and dt 0.5 it grows by 0.25. A state of zero
// length finishes at once, or gains one whole pass per update if it loops. The step test comes
// first, so a paused state stays put even with zero length.
float AdvanceTime(const AnimatorState& s, float time, float dt) {
    const float step = dt * s.speed;
    if (step == 0.f) return time;
    if (s.length <= 0.f) return s.loop ? time + 1.f : std::max(time, 1.f);  // instant
    return time + step / s.length;
}

// Whether the looping/non-looping state is at or past its exit point in this update.
bool ExitTimeReached(float previous, float current, float exitTime, bool loop) {
    // An exit time of 1 or more counts total passes. Below 1, a looping state may leave in any
    // pass, either past the point now or having crossed it. With exit time 0.75, going from 1.7 to
    // 2.1 leaves a fraction of 0.1, but the floor of time minus 0.75 rises from 0 to 1, so the
    // crossing is seen.
    if (!loop || exitTime >= 1.f) return current >= exitTime;
    const float frac = current - std::floor(current);
    const bool crossed = std::floor(current - exitTime) > std::floor(previous - exitTime);
    return frac >= exitTime || crossed;
}

}  // namespace

Animator::Animator() = default;
Animator::~Animator() = default;

void Animator::Reflect(Reflector& r) {
    r.Field("controller", &Animator::controller)
        .Field("speed", &Animator::speed)
        .Field("applyRootMotion", &Animator::applyRootMotion)
        .Field("keepStateOnDisable", &Animator::keepStateOnDisable)
        .Field("clips", &Animator::clips)
        .Field("clipRoot", &Animator::clipRoot);
}

void Animator::OnComponentEnable() {
    Behaviour::OnComponentEnable();
    // Forgetting the bound controller makes the next Bind rebuild layers and parameters from their
    // defaults. With keepStateOnDisable set, both survive.
    if (!keepStateOnDisable) {
        m_bound = nullptr;
        m_boundHandle = {};
    }
    if (auto* animation = GetWorld().GetSystem<AnimationWorld>()) animation->Add(*this);
}

void Animator::OnComponentDisable() {
    if (auto* animation = GetWorld().GetSystem<AnimationWorld>()) animation->Remove(*this);
    Behaviour::OnComponentDisable();
}

void Animator::WarnOnce(std::initializer_list<std::string_view> parts) const {
    // Matches the parts against a stored message piece by piece, so a repeated warning is
    // recognised without joining the parts. The final empty check keeps a longer stored message
    // from matching a shorter one.
    const auto same = [&](std::string_view warned) {
        for (const std::string_view part : parts) {
            if (warned.substr(0, part.size()) != part) return false;
            warned.remove_prefix(part.size());
        }
        return warned.empty();
    };
    if (std::any_of(m_warned.begin(), m_warned.end(), same)) return;
    std::string message;
    for (const std::string_view part : parts) message.append(part);
    spdlog::warn("Animator on '{}': {}", GetName(), message);
    m_warned.push_back(std::move(message));
}

const AnimatorController* Animator::Bind() {
    const AnimatorController* c = controller.Get();
    // Pointer and handle must both match. A change in either drops all runtime state: layers
    // return to their default states and parameters to their default values.
    if (c == m_bound && controller.GetHandle() == m_boundHandle) return c;
    m_bound = c;
    m_boundHandle = controller.GetHandle();
    m_layers.clear();
    m_values.clear();
    m_velocities.clear();
    if (!c) return nullptr;
    m_layers.resize(c->layers.size());
    // A layer without states gets -1, which AdvanceLayer, Info and SamplePoses treat as nothing to
    // play.
    for (std::size_t i = 0; i < c->layers.size(); ++i)
        m_layers[i].state = c->layers[i].states.empty() ? -1 : c->layers[i].defaultState;
    for (const AnimatorParameter& p : c->parameters) m_values.push_back(p.defaultValue);
    m_velocities.assign(m_values.size(), 0.f);
    return c;
}

int Animator::Parameter(std::string_view name, AnimatorParameterType type) {
    // Binding here lets a setter work before the first Advance; otherwise the value would have no
    // slot, or would be cleared by the later Bind.
    const AnimatorController* c = Bind();
    if (!c) {
        WarnOnce({"no controller, so no parameter '", name, "'"});
        return -1;
    }
    const int index = c->FindParameter(name);
    // A name of another type is treated as missing: the caller gets -1 and leaves the values
    // alone.
    if (index < 0 || c->parameters[static_cast<std::size_t>(index)].type != type) {
        WarnOnce({"no ", TypeName(type), " parameter '", name, "'"});
        return -1;
    }
    return index;
}

void Animator::SetFloat(std::string_view name, float value) {
    if (const int i = Parameter(name, AnimatorParameterType::Float); i >= 0) m_values[static_cast<std::size_t>(i)] = value;
}

void Animator::SetFloat(std::string_view name, float value, float dampTime, float deltaTime) {
    const int i = Parameter(name, AnimatorParameterType::Float);
    if (i < 0) return;
    const auto k = static_cast<std::size_t>(i);
    // Without damping the value is set directly, and the velocity is cleared so that a later
    // damped call does not start with old motion.
    if (dampTime <= 0.f) {
        m_values[k] = value;
        m_velocities[k] = 0.f;
        return;
    }
    // The velocity is kept per parameter between calls, so damping relies on being called
    // repeatedly with the time since the last call.
    m_values[k] = math::SmoothDamp(m_values[k], value, m_velocities[k], dampTime, deltaTime);
}

void Animator::SetBool(std::string_view name, bool value) {
    if (const int i = Parameter(name, AnimatorParameterType::Bool); i >= 0)
        m_values[static_cast<std::size_t>(i)] = value ? 1.f : 0.f;
}

void Animator::SetTrigger(std::string_view name) {
    // A trigger is stored as 1 and stays set until a transition that uses it is taken or
    // ResetTrigger clears it.
    if (const int i = Parameter(name, AnimatorParameterType::Trigger); i >= 0) m_values[static_cast<std::size_t>(i)] = 1.f;
}

void Animator::ResetTrigger(std::string_view name) {
    if (const int i = Parameter(name, AnimatorParameterType::Trigger); i >= 0) m_values[static_cast<std::size_t>(i)] = 0.f;
}

float Animator::GetFloat(std::string_view name) const {
    const AnimatorController* c = controller.Get();
    const int i = c ? c->FindParameter(name) : -1;
    if (i < 0) return 0.f;
    const auto k = static_cast<std::size_t>(i);
    // Reads without binding: until the current controller is bound, the default is returned. The
    // type is not checked, which is what lets GetBool share this method.
    return c == m_bound && k < m_values.size() ? m_values[k] : c->parameters[k].defaultValue;
}

bool Animator::GetBool(std::string_view name) const { return GetFloat(name) != 0.f; }

int Animator::LayerCount() const {
    const AnimatorController* c = controller.Get();
    return c ? static_cast<int>(c->layers.size()) : 0;
}

AnimatorStateInfo Animator::Info(const AnimatorLayer& layer, int state, float time) const {
    AnimatorStateInfo info;
    if (state < 0 || state >= static_cast<int>(layer.states.size())) return info;
    const AnimatorState& s = layer.states[static_cast<std::size_t>(state)];
    info.name = s.name;
    // Playing time in seconds: a length of 2 at speed -0.5 gives 4. At speed 0 the plain length is
    // used to avoid dividing by zero.
    info.length = s.speed != 0.f ? s.length / std::fabs(s.speed) : s.length;
    info.normalizedTime = time;
    info.loop = s.loop;
    return info;
}

AnimatorStateInfo Animator::GetCurrentStateInfo(int layer) const {
    const AnimatorController* c = controller.Get();
    if (!c || layer < 0 || layer >= static_cast<int>(c->layers.size())) return {};
    const AnimatorLayer& l = c->layers[static_cast<std::size_t>(layer)];
    // Before binding, this reports the state the layer will start in, at time 0.
    if (c != m_bound) return Info(l, l.states.empty() ? -1 : l.defaultState, 0.f);
    const LayerState& ls = m_layers[static_cast<std::size_t>(layer)];
    return Info(l, ls.state, ls.time);
}

AnimatorStateInfo Animator::GetNextStateInfo(int layer) const {
    const AnimatorController* c = controller.Get();
    if (!c || c != m_bound || layer < 0 || layer >= static_cast<int>(c->layers.size())) return {};
    const LayerState& ls = m_layers[static_cast<std::size_t>(layer)];
    return Info(c->layers[static_cast<std::size_t>(layer)], ls.next, ls.nextTime);
}

bool Animator::IsInTransition(int layer) const {
    const AnimatorController* c = controller.Get();
    return c && c == m_bound && layer >= 0 && layer < static_cast<int>(m_layers.size()) &&
           m_layers[static_cast<std::size_t>(layer)].next >= 0;
}

// Only queues the request; Advance applies it. A second call for the same layer replaces the
// first. Requests with a negative layer are all kept, since their layer is not known until then,
// and are applied in call order.
void Animator::Play(std::string_view state, int layer, float normalizedTime) {
    for (PendingPlay& p : m_pending)
        if (p.layer == layer && layer >= 0) {
            p = PendingPlay{std::string(state), layer, normalizedTime};
            return;
        }
    m_pending.push_back(PendingPlay{std::string(state), layer, normalizedTime});
}

void Animator::CollectEvents(const AnimatorState& s, float from, float to, bool inclusiveStart) {
    // Time running backwards sends no events. The span is open at its start, so an event on the
    // border of two updates fires once; inclusiveStart closes it for a newly entered state, so
    // that an event at its first moment fires too.
    if (s.events.empty() || to < from || (to == from && !inclusiveStart)) return;
    const auto passed = [&](float t) { return (inclusiveStart ? t >= from : t > from) && t <= to; };
    if (!s.loop) {
        for (const AnimatorEvent& e : s.events)
            if (passed(e.time)) m_fired.push_back(e.method);
        return;
    }
    const long last = static_cast<long>(std::floor(to));
    // Walks the passes touched by the span. From 0.9 to 2.1, an event at 0.5 is tried at 0.5, 1.5
    // and 2.5 and fires once, at 1.5. A jump from 0 to 1500 starts at pass 501, which leaves 1000
    // passes.
    const long first = std::max(static_cast<long>(std::floor(from)), last - kMaxPassesPerUpdate + 1);
    for (long k = first; k <= last; ++k)
        for (const AnimatorEvent& e : s.events)
            if (passed(static_cast<float>(k) + e.time)) m_fired.push_back(e.method);
}

// All conditions must hold, so an empty list passes. Nothing is changed here; triggers are
// consumed by the caller once the transition is chosen.
bool Animator::ConditionsHold(const AnimatorTransition& t) const {
    for (const AnimatorCondition& c : t.conditions) {
        const float v = m_values[static_cast<std::size_t>(c.parameter)];
        switch (c.mode) {
            case AnimatorConditionMode::If:
                if (v == 0.f) return false;
                break;
            case AnimatorConditionMode::IfNot:
                if (v != 0.f) return false;
                break;
            case AnimatorConditionMode::Greater:
                // The comparison is strict, so a value equal to the threshold fails; the negated
                // form makes NaN fail as well.
                if (!(v > c.threshold)) return false;
                break;
            case AnimatorConditionMode::Less:
                if (!(v < c.threshold)) return false;
                break;
        }
    }
    return true;
}

void Animator::TryTransitions(const AnimatorLayer& layer, LayerState& ls, float previousTime) {
    const AnimatorState& current = layer.states[static_cast<std::size_t>(ls.state)];
    // List order is priority: the first transition that passes every test is taken and the method
    // returns, so a layer starts at most one per update.
    for (const AnimatorTransition& t : layer.transitions) {
        if (t.from != AnimatorTransition::AnyState && t.from != ls.state) continue;
        // Without this, an any-state transition whose conditions stay true would restart its own
        // target on each update.
        if (t.from == AnimatorTransition::AnyState && t.to == ls.state && !t.canTransitionToSelf) continue;
        if (t.hasExitTime && !ExitTimeReached(previousTime, ls.time, t.exitTime, current.loop)) continue;
        if (!ConditionsHold(t)) continue;
        // Triggers are reset only for the transition that is taken, so one that failed another
        // test keeps its trigger for later.
        for (const AnimatorCondition& c : t.conditions)
            if (m_bound->parameters[static_cast<std::size_t>(c.parameter)].type == AnimatorParameterType::Trigger)
                m_values[static_cast<std::size_t>(c.parameter)] = 0.f;  // consumed
        if (t.duration <= 0.f) {
            ls.state = t.to;
            ls.time = 0.f;
            // Events of the new state are collected in the next update, and this flag makes that
            // span include time 0.
            ls.fresh = true;
        } else {
            ls.next = t.to;
            ls.nextTime = 0.f;
            ls.nextFresh = true;
            ls.fadeElapsed = 0.f;
            ls.fadeDuration = t.duration;
        }
        return;
    }
}

void Animator::AdvanceLayer(const AnimatorLayer& layer, LayerState& ls, float dt) {
    if (ls.state < 0 || ls.state >= static_cast<int>(layer.states.size())) return;
    const AnimatorState& s = layer.states[static_cast<std::size_t>(ls.state)];
    float previous = ls.time;
    ls.time = AdvanceTime(s, ls.time, dt);
    // Events are collected before transitions are tried, so a state that is left in this update
    // still sends those it has passed.
    CollectEvents(s, previous, ls.time, ls.fresh);
    ls.fresh = false;
    if (ls.next >= 0) {
        const AnimatorState& n = layer.states[static_cast<std::size_t>(ls.next)];
        const float before = ls.nextTime;
        ls.nextTime = AdvanceTime(n, ls.nextTime, dt);
        CollectEvents(n, before, ls.nextTime, ls.nextFresh);
        ls.nextFresh = false;
        // dt already includes the animator's speed, so fades scale with it. A fade of 0.25 with dt
        // 0.1 ends on the third update.
        ls.fadeElapsed += dt;
        if (ls.fadeElapsed < ls.fadeDuration) return;  // a cross-fade is not interrupted
        ls.state = ls.next;
        // The target state keeps the time it gained during the fade, so it does not start over.
        ls.time = ls.nextTime;
        ls.next = -1;
        // Makes the span empty for the exit test: a looping state's crossing check cannot succeed
        // on time that belonged to the fade.
        previous = ls.time;
    }
    TryTransitions(layer, ls, previous);
}

void Animator::SamplePoses(const AnimatorController& c) {
    if (clips.empty()) return;
    Transform* root = clipRoot.empty() ? &GetTransform() : GetTransform().Find(clipRoot);
    if (!root) {
        WarnOnce({"no object '", clipRoot, "' for the clips to pose"});
        return;
    }
    m_samplers.resize(m_layers.size());
    for (std::size_t i = 0; i < m_layers.size(); ++i) {
        const AnimatorLayer& layer = c.layers[i];
        const LayerState& ls = m_layers[i];
        // Clips are not blended in a cross-fade: the outgoing state's clip is used for the first
        // half and the incoming one's from the middle on. With a fade of 0.4 the change comes at
        // 0.2.
        const bool second = ls.next >= 0 && ls.fadeElapsed * 2.f >= ls.fadeDuration;
        const int index = second ? ls.next : ls.state;
        if (index < 0 || index >= static_cast<int>(layer.states.size())) continue;
        const AnimatorState& state = layer.states[static_cast<std::size_t>(index)];
        if (state.clip.empty()) continue;
        const AnimationClip* clip = nullptr;
        // The loop does not stop at a match, so with duplicate names the last clip in the list is
        // used.
        for (const Ref<AnimationClip>& ref : clips)
            if (ref && ref->GetName() == state.clip) clip = ref.Get();
        if (!clip) {
            WarnOnce({"state '", state.name, "' names the clip '", state.clip, "', which is not in its clips"});
            continue;
        }
        const float passes = second ? ls.nextTime : ls.time;
        // A looping time of 2.25 samples at 0.25 of the clip; a state that does not loop stays at
        // 1 and so holds the last frame. The fraction is scaled by the clip's own length, which
        // may differ from the state's.
        const float t = state.loop ? passes - std::floor(passes) : math::Min(passes, 1.f);
        m_samplers[i].Apply(*clip, *root, t * clip->length, "Animator");
    }
}

void Animator::Advance(float deltaTime) {
    const AnimatorController* c = Bind();
    // Cleared before the early return, so no movement from an earlier frame remains when the
    // controller is gone.
    m_deltaPosition = {};
    if (!c) {
        m_pending.clear();
        return;
    }
    for (const PendingPlay& p : m_pending) {
        int layer = p.layer;
        // A negative layer means the first layer that has a state of this name.
        if (layer < 0) {
            for (std::size_t i = 0; i < c->layers.size() && layer < 0; ++i)
                if (c->layers[i].FindState(p.state) >= 0) layer = static_cast<int>(i);
        }
        const int state = layer >= 0 && layer < static_cast<int>(c->layers.size())
                              ? c->layers[static_cast<std::size_t>(layer)].FindState(p.state)
                              : -1;
        if (state < 0) {
            WarnOnce({"Play: no state '", p.state, "'", p.layer >= 0 ? " in layer " + std::to_string(p.layer) : ""});
            continue;
        }
        LayerState& ls = m_layers[static_cast<std::size_t>(layer)];
        // Starting from a new LayerState also drops a cross-fade in progress, so the requested
        // state takes over at once.
        ls = LayerState{};
        ls.state = state;
        ls.time = p.normalizedTime;
        ls.fresh = true;
    }
    m_pending.clear();

    const float dt = deltaTime * speed;
    for (std::size_t i = 0; i < c->layers.size(); ++i) AdvanceLayer(c->layers[i], m_layers[i], dt);

    // Root motion of the base layer, blended across a cross-fade.
    if (!m_layers.empty() && m_layers[0].state >= 0) {
        const AnimatorLayer& base = c->layers[0];
        const LayerState& ls = m_layers[0];
        Vector3 rate = base.states[static_cast<std::size_t>(ls.state)].rootMotion;
        // Weights the two rates by fade progress: 0.1 of a 0.4 fade takes a quarter of the way
        // from the current rate to the next.
        if (ls.next >= 0 && ls.fadeDuration > 0.f)
            rate = Vector3::Lerp(rate, base.states[static_cast<std::size_t>(ls.next)].rootMotion,
                                 ls.fadeElapsed / ls.fadeDuration);
        const float stateSpeed = base.states[static_cast<std::size_t>(ls.state)].speed;
        // The rate is per second in local space, so it is scaled by time and by the current
        // state's speed, then turned into world space.
        m_deltaPosition = GetTransform().TransformDirection(rate * (dt * stateSpeed));
    }

    // Posing comes before the events are sent, so handlers find the children already in this
    // frame's pose.
    SamplePoses(*c);

    GameObject& object = GetGameObject();
    // Indexed: a handler may Play (which only queues) but cannot advance this animator.
    for (std::size_t i = 0; i < m_fired.size(); ++i)
        if (AnimationEventDispatch::Send(object, m_fired[i]) == 0)
            WarnOnce({"no behaviour on this object has the event method '", m_fired[i], "'"});
    m_fired.clear();

    // A behaviour that handles OnAnimatorMove takes over the movement, and the default shift below
    // is skipped. The message goes out even when the delta is zero, because it is sent before the
    // length is tested.
    if (applyRootMotion && AnimationEventDispatch::Send(object, "OnAnimatorMove") == 0 &&
        m_deltaPosition.SqrMagnitude() > 0.f)
        GetTransform().SetPosition(GetTransform().GetPosition() + m_deltaPosition);
}

}  // namespace eng
