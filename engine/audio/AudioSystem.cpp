/*
 * Tracks the sounds playing on a device and sets their gain and pan from the scene. Play makes
 * room in a list of limited size, starts a voice and records it; EndFrame recomputes the mix of
 * voices whose owner and clip still exist, advances the device and drops finished ones. The device
 * decides when a voice has ended, and Refresh brings the list in line with it. Music goes straight
 * to the device and takes no place in the list.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundListener.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace eng {

// At least one voice is allowed, so a full list is never empty when FreeVoiceFor picks a victim.
AudioSystem::AudioSystem(std::shared_ptr<ISoundDevice> device, int maxVoices)
    : m_device(std::move(device)), m_maxVoices(std::max(1, maxVoices)) {}

// The device is shared and may outlive this object, so its sounds are stopped here without a fade.
AudioSystem::~AudioSystem() {
    for (const Voice& v : m_voices) m_device->Stop(v.id, 0.f);
    m_device->StopMusic(0.f);
}

void AudioSystem::SetMasterVolume(float volume) { m_masterVolume = std::clamp(volume, 0.f, 1.f); }

float AudioSystem::Attenuation(float distance, float maxDistance, float spatialBlend) {
    const float blend = std::clamp(spatialBlend, 0.f, 1.f);
    // At distance 5 of 20 the falloff is 0.75; a blend of 0.5 then gives 0.5 + 0.5 * 0.75 = 0.875.
    // A `maxDistance` of 0 or less leaves just the unblended share.
    const float falloff = maxDistance > 0.f ? std::clamp(1.f - distance / maxDistance, 0.f, 1.f) : 0.f;
    return (1.f - blend) + blend * falloff;
}

AudioSystem::Ears AudioSystem::Listener() const {
    Ears ears;
    if (SoundListener* listener = ActiveListener()) {
        const Transform& t = listener->GetTransform();
        ears.position = t.GetPosition();
        ears.right = t.Right();
    }
    return ears;
}

void AudioSystem::Mix(const Voice& voice, const SoundSource& source, const Ears& ears, float& gain,
                      float& pan) const {
    float attenuation = 1.f;
    pan = 0.f;
    if (source.spatialBlend > 0.f) {
        const Vector3 offset = source.GetTransform().GetPosition() - ears.position;
        attenuation = Attenuation(offset.Magnitude(), source.maxDistance, source.spatialBlend);
        // A source straight to the right pans to 1 at full blend and to 0.5 at half; one straight
        // ahead stays at 0.
        pan = std::clamp(Vector3::Dot(offset.Normalized(), ears.right), -1.f, 1.f) *
              std::clamp(source.spatialBlend, 0.f, 1.f);
    }
    gain = source.mute ? 0.f
                       : std::clamp(source.volume, 0.f, 1.f) * std::max(0.f, voice.volumeScale) * attenuation *
                             m_masterVolume;
}

bool AudioSystem::FreeVoiceFor(int priority) {
    // Finished voices are dropped first so that they do not cost a live one its place.
    Refresh();
    if (static_cast<int>(m_voices.size()) < m_maxVoices) return true;
    // Voices already fading out go first, then the least important (highest number), oldest first.
    auto victim = std::max_element(m_voices.begin(), m_voices.end(), [](const Voice& a, const Voice& b) {
        if (a.stopping != b.stopping) return b.stopping;
        if (a.priority != b.priority) return a.priority < b.priority;
        return a.order > b.order;
    });
    // An equal priority still evicts: with voices at 10, 128 and 128, a new 128 replaces the older
    // 128, while a new 200 is refused.
    if (!victim->stopping && victim->priority < priority) return false;
    m_device->Stop(victim->id, 0.f);
    m_voices.erase(victim);
    return true;
}

bool AudioSystem::Play(SoundSource& source, SoundClip& clip, float volumeScale, bool oneShot, float fadeIn) {
    if (!oneShot) {
        // A voice already fading out keeps fading, so a track can cross-fade into the next one.
        for (Voice& v : m_voices)
            if (!v.oneShot && !v.stopping && v.owner == &source) {
                m_device->Stop(v.id, 0.f);
                // Zero marks the voice for the erase below; a start that returns 0 is never
                // recorded, so no other voice in the list has it.
                v.id = 0;
            }
        std::erase_if(m_voices, [](const Voice& v) { return v.id == 0; });
    }
    const int priority = std::clamp(source.priority, 0, 256);
    if (!FreeVoiceFor(priority)) {
        spdlog::debug("Audio: '{}' (priority {}) does not play: all {} voices hold more important sounds",
                      clip.GetName(), priority, m_maxVoices);
        return false;
    }
    Voice voice;
    voice.owner = &source;
    voice.clip = &clip;
    voice.volumeScale = volumeScale;
    voice.priority = priority;
    voice.order = m_nextOrder++;
    voice.oneShot = oneShot;
    ISoundDevice::VoiceStart start;
    Mix(voice, source, Listener(), start.gain, start.pan);
    start.pitch = std::clamp(source.pitch, 0.1f, 3.f);
    start.loop = source.loop && !oneShot;
    start.fadeIn = std::max(0.f, fadeIn);
    voice.id = m_device->Play(clip, start);
    if (voice.id == 0) {
        spdlog::debug("Audio: the device could not play '{}'", clip.GetName());
        return false;
    }
    m_voices.push_back(voice);
    return true;
}

void AudioSystem::Stop(SoundSource& source, float fadeOut) {
    for (Voice& v : m_voices) {
        // One-shots of this source are stopped too. A voice already stopping is skipped, so a
        // second call does not replace its fade, and it keeps its place in the list until the
        // device reports it ended.
        if (v.owner != &source || v.stopping) continue;
        m_device->Stop(v.id, std::max(0.f, fadeOut));
        v.stopping = true;
    }
    Refresh();
}

bool AudioSystem::IsPlaying(const SoundSource& source) const {
    for (const Voice& v : m_voices)
        if (!v.stopping && v.owner.Get() == &source && m_device->IsPlaying(v.id)) return true;
    return false;
}

void AudioSystem::Refresh() {
    std::erase_if(m_voices, [this](const Voice& v) { return !m_device->IsPlaying(v.id); });
}

void AudioSystem::AddListener(SoundListener& listener) {
    // Adding again moves the listener to the end, which ActiveListener searches first, and clears
    // out dead references on the way.
    RemoveListener(listener);
    m_listeners.emplace_back(&listener);
    std::size_t live = 0;
    for (const auto& l : m_listeners)
        if (l && l->IsActiveAndEnabled()) ++live;
    if (live > 1)
        spdlog::warn("Audio: {} sound listeners are live; the one on '{}' hears", live,
                     listener.GetGameObject().GetName());
}

void AudioSystem::RemoveListener(SoundListener& listener) {
    std::erase_if(m_listeners, [&](const Ref<SoundListener>& l) { return !l || l.Get() == &listener; });
}

SoundListener* AudioSystem::ActiveListener() const {
    for (auto it = m_listeners.rbegin(); it != m_listeners.rend(); ++it)
        if (SoundListener* l = it->Get(); l && l->IsActiveAndEnabled()) return l;
    return nullptr;
}

bool AudioSystem::PlayMusic(SoundClip& clip, MusicOptions options) {
    ISoundDevice::MusicStart start;
    start.gain = std::clamp(options.volume, 0.f, 1.f);
    start.loop = options.loop;
    start.fadeIn = std::max(0.f, options.fadeIn);
    return m_device->PlayMusic(clip, start);
}

void AudioSystem::StopMusic(float fadeOut) { m_device->StopMusic(std::max(0.f, fadeOut)); }

void AudioSystem::SetMusicVolume(float volume) { m_device->SetMusicGain(std::clamp(volume, 0.f, 1.f)); }

void AudioSystem::EndFrame(World& world) {
    const Ears ears = Listener();
    for (Voice& v : m_voices) {
        const SoundSource* source = v.owner.Get();
        if (!source || !v.clip) {
            // The owner or the clip is gone: the voice cannot outlive them.
            m_device->Stop(v.id, 0.f);
            continue;
        }
        float gain = 0.f, pan = 0.f;
        Mix(v, *source, ears, gain, pan);
        m_device->SetVoice(v.id, gain, pan);
    }
    // Levels are set before the device advances and the list is cleaned after, so voices that end
    // in this update are dropped at once.
    m_device->Update(world.Clock().unscaledDeltaTime);
    Refresh();
}

}  // namespace eng
