#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/ClipSampler.h"

namespace eng {

class Reflector;

/// What a layer is playing.
struct AnimatorStateInfo {
    std::string name;
    float length = 0.f;          ///< [Units: s] one pass at the state's speed; 0 for a missing layer
    float normalizedTime = 0.f;  ///< passes so far: 0 at entry, 1 at the end of the first pass, 2.5 halfway through the third
    bool loop = false;
    bool IsName(std::string_view stateName) const { return !name.empty() && name == stateName; }
};

/// Runs an AnimatorController on its object: per-layer state time, parameters, transitions and
/// events. Advanced by AnimationWorld in frame phase 6 with scaled time × `speed`; there are no
/// poses, so it behaves the same headless and windowed.
///
/// One update of a layer: apply a pending Play; advance the state (and a cross-fade target);
/// collect the events passed; then take the first transition that holds (any-state ones
/// first). A zero-duration transition switches at once and the new state starts at time 0 in
/// the next update. Events are sent after every layer has advanced: an event at normalised time
/// t fires once each time a pass crosses t (entry counts as crossing 0), however large the frame
/// step; a non-looping state fires its events only in its first pass.
///
/// Poses: a state naming a clip (one of `clips`, by name) samples it onto the objects below
/// `clipRoot` after the layers advanced, layer by layer, so a higher layer's state overrides
/// what the base layer set and a state without a clip leaves the base pose showing. A looping
/// state wraps the clip; a one-pass state holds its last frame. A cross-fade switches poses
/// halfway through (there is no blending).
class Animator : public Behaviour {
public:
    Animator();
    ~Animator() override;

    Ref<AnimatorController> controller;
    float speed = 1.f;             ///< multiplier on scaled time; 0 freezes
    bool applyRootMotion = false;  ///< move the transform by DeltaPosition each update (see Advance)
    /// Keep states and parameters across disable/enable; otherwise enabling starts over from
    /// the default states and parameter values (pooled units come back fresh).
    bool keepStateOnDisable = false;
    std::vector<Ref<AnimationClip>> clips;  ///< poses the states name
    std::string clipRoot;  ///< path below this object that clip curve paths start from; empty: this object

    /// Switches `layer` (-1: the first layer with such a state) to `state` at the next update,
    /// at the given normalised time. Unknown states are reported then and ignored.
    void Play(std::string_view state, int layer = -1, float normalizedTime = 0.f);

    void SetFloat(std::string_view name, float value);
    /// Moves the float toward `value` with a critically damped spring. [Units: s]
    void SetFloat(std::string_view name, float value, float dampTime, float deltaTime);
    void SetBool(std::string_view name, bool value);
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    float GetFloat(std::string_view name) const;
    bool GetBool(std::string_view name) const;

    int LayerCount() const;
    /// The state playing on `layer` (during a cross-fade: the one being left). A missing layer
    /// reads as a default info (length 0).
    AnimatorStateInfo GetCurrentStateInfo(int layer) const;
    /// The state a cross-fade is heading to, or a default info.
    AnimatorStateInfo GetNextStateInfo(int layer) const;
    bool IsInTransition(int layer) const;

    /// [Units: m, world] root displacement of the last update (the states' rootMotion).
    Vector3 DeltaPosition() const { return m_deltaPosition; }

    /// Advances by `deltaTime` scaled seconds (AnimationWorld calls this once per frame). With
    /// applyRootMotion, "OnAnimatorMove" is sent to the object's behaviours; when none has it,
    /// the transform moves by DeltaPosition.
    void Advance(float deltaTime);

    static void Reflect(Reflector& r);

protected:
    void OnComponentEnable() override;
    void OnComponentDisable() override;

private:
    struct LayerState {
        int state = -1;
        float time = 0.f;     // normalised
        bool fresh = true;    // entered since the last advance: time 0 is still ahead
        int next = -1;        // cross-fade target
        float nextTime = 0.f;
        bool nextFresh = true;
        float fadeElapsed = 0.f;
        float fadeDuration = 0.f;
    };
    struct PendingPlay {
        std::string state;
        int layer;
        float normalizedTime;
    };

    const AnimatorController* Bind();
    /// Index of the named parameter of `type` in the bound controller, or -1 (reported once).
    int Parameter(std::string_view name, AnimatorParameterType type);
    /// Logs the message made of `parts` once per animator; a repeat (an event nobody receives,
    /// each time it fires) is recognised without building the message again.
    void WarnOnce(std::initializer_list<std::string_view> parts) const;
    void AdvanceLayer(const AnimatorLayer& layer, LayerState& ls, float dt);
    void CollectEvents(const AnimatorState& state, float from, float to, bool inclusiveStart);
    bool ConditionsHold(const AnimatorTransition& t) const;
    void TryTransitions(const AnimatorLayer& layer, LayerState& ls, float previousTime);
    AnimatorStateInfo Info(const AnimatorLayer& layer, int state, float time) const;
    void SamplePoses(const AnimatorController& c);

    const AnimatorController* m_bound = nullptr;  // the controller the runtime below was built for
    HandleTable::Handle m_boundHandle;
    std::vector<LayerState> m_layers;
    std::vector<float> m_values;      // per parameter; bools and triggers 0/1
    std::vector<float> m_velocities;  // damping state per parameter
    std::vector<PendingPlay> m_pending;
    std::vector<ClipSampler> m_samplers;  // per layer
    std::vector<std::string> m_fired;  // methods to send after the layers advanced
    mutable std::vector<std::string> m_warned;
    Vector3 m_deltaPosition;
    friend class AnimationWorld;
};

}  // namespace eng
