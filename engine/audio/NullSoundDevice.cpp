/*
 * Simulates playback without any output: Play appends a voice, Update moves the voices and the
 * music forward by the given seconds, and a voice that has run out or finished fading is removed.
 * Starts, stops and natural ends go through Record, which stamps them with the clock that Update
 * advances. Time stands still between Update calls, so a voice reads as playing until an Update
 * ends it or a Stop without a fade removes it.
 */
#include "engine/audio/NullSoundDevice.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/audio/SoundClip.h"

namespace eng {

NullSoundDevice::NullSoundDevice(int channels) : m_channels(channels) {
    m_voices.reserve(static_cast<std::size_t>(std::max(channels, 0)));
    m_log.reserve(LogCapacity);
}

NullSoundDevice::Voice* NullSoundDevice::FindVoice(VoiceId voice) {
    return const_cast<Voice*>(std::as_const(*this).FindVoice(voice));
}

const NullSoundDevice::Voice* NullSoundDevice::FindVoice(VoiceId voice) const {
    // The binary search holds only while m_voices stays sorted by id, which is why Play appends
    // and removals use erase instead of swapping with the last element.
    const auto it = std::lower_bound(m_voices.begin(), m_voices.end(), voice,
                                     [](const Voice& v, VoiceId id) { return v.id < id; });
    return it != m_voices.end() && it->id == voice ? &*it : nullptr;
}

void NullSoundDevice::Record(Event::Kind kind, const std::string& clip, VoiceId voice, float fade, float gain) {
    // Dropping half at once keeps the shifting rare: at 4096 entries the oldest 2048 go, and the
    // log holds 2049 after the push.
    if (m_log.size() >= LogCapacity) {
        const std::size_t drop = LogCapacity / 2;
        m_log.erase(m_log.begin(), m_log.begin() + static_cast<std::ptrdiff_t>(drop));
        m_dropped += drop;
    }
    m_log.push_back(Event{kind, clip, voice, fade, gain, m_clock});
}

ISoundDevice::VoiceId NullSoundDevice::Play(const SoundClip& clip, const VoiceStart& start) {
    if (static_cast<int>(m_voices.size()) >= m_channels) return 0;
    const VoiceId id = m_nextId++;
    Voice& v = m_voices.emplace_back();
    v.id = id;
    v.clip = clip.GetName();
    v.length = clip.Length();
    v.pitch = std::clamp(start.pitch, 0.1f, 3.f);
    v.gain = start.gain;
    v.pan = start.pan;
    v.loop = start.loop;
    v.fade = VoiceFade::In(start.fadeIn);
    Record(Event::Kind::Play, clip.GetName(), id, start.fadeIn, start.gain);
    return id;
}

void NullSoundDevice::SetVoice(VoiceId voice, float gain, float pan) {
    if (Voice* v = FindVoice(voice)) {
        v->gain = gain;
        v->pan = pan;
    }
}

void NullSoundDevice::Stop(VoiceId voice, float fadeOut) {
    Voice* v = FindVoice(voice);
    if (!v) return;
    // Logged before the erase below, since v points into m_voices.
    Record(Event::Kind::Stop, v->clip, voice, fadeOut, 0.f);
    if (fadeOut <= 0.f) {
        m_voices.erase(m_voices.begin() + (v - m_voices.data()));
        return;
    }
    v->fade.Out(fadeOut);
}

bool NullSoundDevice::PlayMusic(const SoundClip& clip, const MusicStart& start) {
    // A fresh Music drops the old stream's position and fade; the replaced stream gets no log
    // entry of its own.
    m_music = Music{};
    m_music.playing = true;
    m_music.clip = clip.GetName();
    m_music.length = clip.Length();
    m_music.gain = start.gain;
    m_music.loop = start.loop;
    m_music.fade = VoiceFade::In(start.fadeIn);
    Record(Event::Kind::PlayMusic, clip.GetName(), 0, start.fadeIn, start.gain);
    return true;
}

void NullSoundDevice::StopMusic(float fadeOut) {
    if (!m_music.playing) return;
    Record(Event::Kind::StopMusic, m_music.clip, 0, fadeOut, 0.f);
    if (fadeOut <= 0.f)
        m_music.playing = false;
    else
        m_music.fade.Out(fadeOut);
}

void NullSoundDevice::Update(float seconds) {
    // Written as a negated test so that NaN is turned away along with zero and negative steps.
    if (!(seconds > 0.f)) return;
    m_clock += seconds;
    for (auto it = m_voices.begin(); it != m_voices.end();) {
        Voice& v = *it;
        const bool faded = v.fade.Advance(seconds);
        v.position += seconds * v.pitch;
        bool ended = faded;
        if (v.position >= v.length) {
            // fmod keeps the overshoot: a 2 s loop at 1.9 s that advances 0.5 s lands on 0.4 s. A
            // zero-length clip ends on its first update even when looping, as fmod by zero would
            // give NaN.
            if (v.loop && v.length > 0.f)
                v.position = std::fmod(v.position, v.length);
            else
                ended = true;
        }
        if (ended) {
            // Ended marks a voice whose clip ran out before a fade finished it.
            if (!faded) Record(Event::Kind::Ended, v.clip, v.id, 0.f, 0.f);
            it = m_voices.erase(it);
        } else {
            ++it;
        }
    }
    if (m_music.playing) {
        const bool faded = m_music.fade.Advance(seconds);
        m_music.position += seconds;
        bool ended = faded;
        if (m_music.position >= m_music.length) {
            if (m_music.loop && m_music.length > 0.f)
                m_music.position = std::fmod(m_music.position, m_music.length);
            else
                ended = true;
        }
        if (ended) {
            if (!faded) Record(Event::Kind::MusicEnded, m_music.clip, 0, 0.f, 0.f);
            m_music.playing = false;
        }
    }
}

float NullSoundDevice::VoiceLevel(VoiceId voice) const {
    const Voice* v = FindVoice(voice);
    return v ? v->gain * v->fade.level : 0.f;
}

float NullSoundDevice::VoicePan(VoiceId voice) const {
    const Voice* v = FindVoice(voice);
    return v ? v->pan : 0.f;
}

float NullSoundDevice::VoicePosition(VoiceId voice) const {
    const Voice* v = FindVoice(voice);
    return v ? v->position : 0.f;
}

}  // namespace eng
