/*
 * Turns calls on a source into requests to its world's AudioSystem, which is looked up on each
 * call and may be absent. Play is a FadeIn of zero seconds and Stop a FadeOut of zero, so each
 * pair shares one path. Starting a sound needs a live source and a clip, and is otherwise refused
 * with a warning; stopping and querying have no such conditions.
 */
#include "engine/audio/SoundSource.h"

#include <spdlog/spdlog.h>

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflector.h"
#include "engine/core/World.h"

namespace eng {

void SoundSource::Reflect(Reflector& r) {
    r.Field("clip", &SoundSource::clip)
        .Field("volume", &SoundSource::volume)
        .Field("pitch", &SoundSource::pitch)
        .Field("spatialBlend", &SoundSource::spatialBlend)
        .Field("maxDistance", &SoundSource::maxDistance)
        .Field("priority", &SoundSource::priority)
        .Field("loop", &SoundSource::loop)
        .Field("mute", &SoundSource::mute)
        .Field("playOnAwake", &SoundSource::playOnAwake)
        .Method("Play", &SoundSource::Play)
        .Method("Stop", &SoundSource::Stop);
}

AudioSystem* SoundSource::System() {
    AudioSystem* system = GetWorld().GetSystem<AudioSystem>();
    // The flag limits the warning to one per source, however often it plays. The lookup is still
    // repeated, so a system added later is found.
    if (!system && !m_warnedNoSystem) {
        m_warnedNoSystem = true;
        spdlog::warn("SoundSource on '{}': this world has no AudioSystem; nothing plays", GetGameObject().GetName());
    }
    return system;
}

void SoundSource::Play() { FadeIn(0.f); }

void SoundSource::FadeIn(float seconds) {
    if (!IsLive()) {
        spdlog::warn("SoundSource on '{}': cannot play while disabled or inactive", GetGameObject().GetName());
        return;
    }
    SoundClip* c = clip.Get();
    if (!c) {
        spdlog::warn("SoundSource on '{}': Play with no clip", GetGameObject().GetName());
        return;
    }
    if (AudioSystem* system = System()) system->Play(*this, *c, 1.f, false, seconds);
}

void SoundSource::Stop() { FadeOut(0.f); }

void SoundSource::FadeOut(float seconds) {
    // Bypasses System() so that stopping in a world without audio, as OnDisable does, logs no
    // warning.
    if (AudioSystem* system = GetWorld().GetSystem<AudioSystem>()) system->Stop(*this, seconds);
}

void SoundSource::PlayOnce(SoundClip* oneShot, float volumeScale) {
    if (!IsLive()) {
        spdlog::warn("SoundSource on '{}': cannot play while disabled or inactive", GetGameObject().GetName());
        return;
    }
    if (!oneShot) {
        spdlog::warn("SoundSource on '{}': PlayOnce with no clip", GetGameObject().GetName());
        return;
    }
    if (AudioSystem* system = System()) system->Play(*this, *oneShot, volumeScale, true, 0.f);
}

bool SoundSource::IsPlaying() const {
    const AudioSystem* system = GetWorld().GetSystem<AudioSystem>();
    return system && system->IsPlaying(*this);
}

void SoundSource::OnEnable() {
    if (playOnAwake && !m_playedOnAwake) {
        // Set before the clip check: a source first enabled without a clip has used up its turn,
        // and enabling it again with one stays silent.
        m_playedOnAwake = true;
        if (clip) Play();
    }
}

void SoundSource::OnDisable() { Stop(); }

}  // namespace eng
