#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/ClipSampler.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace eng {

class Reflector;

/// Plays property clips on its object and the objects below it (UI show/hide, pop effects,
/// loading screens). Each clip keeps its own time; Play(name) stops the others. Advanced by
/// AnimationWorld in frame phase 6; a playing clip is sampled after its time advanced, so a Play
/// takes visible effect at the next animation update.
///
/// Curve targets are resolved by ClipSampler: once per clip, again for a destroyed target.
class ClipPlayer : public Behaviour {
public:
    ClipPlayer();
    ~ClipPlayer() override;

    std::vector<Ref<AnimationClip>> clips;  ///< in order; names come from the clips
    bool playAutomatically = false;  ///< play clip 0 whenever the player is enabled
    bool unscaledTime = false;       ///< advance with real time (keeps running at time scale 0)
    float speed = 1.f;               ///< [Limit: >= 0] multiplier on time

    int ClipCount() const { return static_cast<int>(clips.size()); }
    /// Clip names in list order (empty for a missing clip).
    std::vector<std::string> ClipNames() const;
    /// Starts (or continues) the named clip from its current time and stops the others. False
    /// when there is no such clip.
    bool Play(std::string_view clip);
    /// Plays clip 0.
    bool Play();
    /// Stops every clip and rewinds it to the start (nothing is sampled).
    void Stop();
    void Stop(std::string_view clip);
    bool IsPlaying() const;
    bool IsPlaying(std::string_view clip) const;
    /// Time within the clip over its length: 0 at the start, 1 at the end; counts on past 1 for
    /// looping clips. A finished once-clip reads 0 (it rewinds). -1 for an unknown clip.
    float GetNormalizedTime(std::string_view clip) const;
    void SetNormalizedTime(std::string_view clip, float normalizedTime);
    /// Applies the current time of every playing clip now.
    void Sample();

    /// Advances by `deltaTime` seconds (AnimationWorld calls this once per frame).
    void Advance(float deltaTime);

    static void Reflect(Reflector& r);

protected:
    void OnComponentEnable() override;
    void OnComponentDisable() override;

private:
    struct ClipState {
        float time = 0.f;  // [s]
        bool playing = false;
        ClipSampler sampler;
    };
    int IndexOf(std::string_view clip) const;
    ClipState& State(std::size_t index);

    std::vector<ClipState> m_states;  // parallel to clips, grown on use
    friend class AnimationWorld;
};

}  // namespace eng
