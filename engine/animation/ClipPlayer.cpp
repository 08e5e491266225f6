/*
 * Plays animation clips by keeping a clock and a playing flag for each clip, matched to the clip
 * list by index. Play, Stop and SetNormalizedTime only edit those records. Objects change when
 * Sample runs, either directly or from Advance, which first adds the scaled frame time; Sample
 * fits each clock to the clip's wrap mode and hands the result to that clip's own sampler.
 * Enabling the component registers it with the AnimationWorld, and disabling it removes it again.
 */
#include "engine/animation/ClipPlayer.h"

#include <spdlog/spdlog.h>

#include "engine/animation/AnimationWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Reflector.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace eng {

ClipPlayer::ClipPlayer() = default;
ClipPlayer::~ClipPlayer() = default;

void ClipPlayer::Reflect(Reflector& r) {
    r.Field("clips", &ClipPlayer::clips)
        .Field("playAutomatically", &ClipPlayer::playAutomatically)
        .Field("unscaledTime", &ClipPlayer::unscaledTime)
        .Field("speed", &ClipPlayer::speed);
}

void ClipPlayer::OnComponentEnable() {
    Behaviour::OnComponentEnable();
    if (auto* animation = GetWorld().GetSystem<AnimationWorld>()) animation->Add(*this);
    if (playAutomatically && !clips.empty()) Play();
}

void ClipPlayer::OnComponentDisable() {
    // The states are left alone here, so a clip that was playing keeps its flag and its time and
    // can carry on after the next enable.
    if (auto* animation = GetWorld().GetSystem<AnimationWorld>()) animation->Remove(*this);
    Behaviour::OnComponentDisable();
}

std::vector<std::string> ClipPlayer::ClipNames() const {
    std::vector<std::string> names;
    names.reserve(clips.size());
    // A missing clip still adds an entry, so positions in the result match positions in clips.
    for (const auto& clip : clips) names.push_back(clip ? clip->GetName() : std::string());
    return names;
}

// The first match wins when two clips share a name. Null entries are skipped, so a result of 0 or
// more refers to an existing clip; the normalized-time methods dereference it on that basis.
int ClipPlayer::IndexOf(std::string_view clip) const {
    for (std::size_t i = 0; i < clips.size(); ++i)
        if (clips[i] && clips[i]->GetName() == clip) return static_cast<int>(i);
    return -1;
}

// Needs index < clips.size(). Growing the vector may move the states, so don't hold the reference
// while clips are being added.
ClipPlayer::ClipState& ClipPlayer::State(std::size_t index) {
    if (m_states.size() < clips.size()) m_states.resize(clips.size());
    return m_states[index];
}

bool ClipPlayer::Play(std::string_view clip) {
    const int index = IndexOf(clip);
    if (index < 0) {
        spdlog::warn("ClipPlayer on '{}': no clip named '{}'", GetName(), clip);
        return false;
    }
    // The chosen clip keeps its time, so playing it again does not restart it. Of the others, only
    // those that were playing are rewound; a time set beforehand on an idle clip survives.
    for (std::size_t i = 0; i < clips.size(); ++i) {
        ClipState& s = State(i);
        if (static_cast<int>(i) == index) {
            s.playing = true;
        } else if (s.playing) {
            s.playing = false;
            s.time = 0.f;
        }
    }
    return true;
}

bool ClipPlayer::Play() {
    if (clips.empty() || !clips[0]) return false;
    return Play(clips[0]->GetName());
}

void ClipPlayer::Stop() {
    for (ClipState& s : m_states) {
        s.playing = false;
        s.time = 0.f;
    }
}

void ClipPlayer::Stop(std::string_view clip) {
    if (const int i = IndexOf(clip); i >= 0) {
        ClipState& s = State(static_cast<std::size_t>(i));
        s.playing = false;
        s.time = 0.f;
    }
}

bool ClipPlayer::IsPlaying() const {
    // Both bounds matter: states are created on first use, and clips may since have become
    // shorter.
    for (std::size_t i = 0; i < m_states.size() && i < clips.size(); ++i)
        if (m_states[i].playing) return true;
    return false;
}

bool ClipPlayer::IsPlaying(std::string_view clip) const {
    const int i = IndexOf(clip);
    return i >= 0 && static_cast<std::size_t>(i) < m_states.size() && m_states[static_cast<std::size_t>(i)].playing;
}

float ClipPlayer::GetNormalizedTime(std::string_view clip) const {
    const int i = IndexOf(clip);
    if (i < 0) return -1.f;
    const float length = clips[static_cast<std::size_t>(i)]->length;
    // A clip without a state has not been started, so its time is 0.
    const float time = static_cast<std::size_t>(i) < m_states.size() ? m_states[static_cast<std::size_t>(i)].time : 0.f;
    return length > 0.f ? time / length : 0.f;
}

void ClipPlayer::SetNormalizedTime(std::string_view clip, float normalizedTime) {
    if (const int i = IndexOf(clip); i >= 0)
        State(static_cast<std::size_t>(i)).time = normalizedTime * clips[static_cast<std::size_t>(i)]->length;
}

void ClipPlayer::Sample() {
    for (std::size_t i = 0; i < clips.size(); ++i) {
        ClipState& s = State(i);
        const AnimationClip* clip = clips[i].Get();
        if (!s.playing || !clip) continue;
        const float length = clip->length;
        float t = s.time;
        // Only the local t is wrapped; s.time keeps counting. A Once clip of 2 s at 2.3 s is
        // sampled at 2 s. Zero-length clips use time 0 instead of wrapping by zero.
        switch (clip->wrap) {
            case ClipWrapMode::Once:
            case ClipWrapMode::ClampForever: t = math::Min(t, length); break;
            case ClipWrapMode::Loop: t = length > 0.f ? math::Repeat(t, length) : 0.f; break;
            case ClipWrapMode::PingPong: t = length > 0.f ? math::PingPong(t, length) : 0.f; break;
        }
        s.sampler.Apply(*clip, GetTransform(), t, "ClipPlayer");
    }
}

void ClipPlayer::Advance(float deltaTime) {
    // At speed 0 the clocks stand still, but playing clips are still sampled.
    const float dt = deltaTime * speed;
    bool any = false;
    for (std::size_t i = 0; i < clips.size(); ++i) {
        ClipState& s = State(i);
        if (!s.playing || !clips[i]) continue;
        s.time += dt;
        any = true;
    }
    if (!any) return;
    Sample();
    // Once-clips that reached their end have now shown their last frame: stop and rewind.
    for (std::size_t i = 0; i < clips.size() && i < m_states.size(); ++i) {
        ClipState& s = m_states[i];
        const AnimationClip* clip = clips[i].Get();
        // ClampForever clips stay playing past their end, so their last frame is applied again on
        // each update.
        if (s.playing && clip && clip->wrap == ClipWrapMode::Once && s.time >= clip->length) {
            s.playing = false;
            s.time = 0.f;
        }
    }
}

}  // namespace eng
