#pragma once
#include <string>
#include <vector>

#include "engine/audio/ISoundDevice.h"
#include "engine/audio/VoiceFade.h"

namespace eng {

/// The headless device: nothing is heard, but every voice runs on its own clock for its clip's
/// length (scaled by pitch; loops never end), fades ramp exactly as on the real device, and
/// each command is written to a log that tests read. The log keeps the latest commands only
/// (at most LogCapacity; the oldest half goes when it is full), so a long headless run does
/// not grow it for ever.
class NullSoundDevice final : public ISoundDevice {
public:
    /// One recorded command or event; `time` is the device clock (seconds of Update).
    struct Event {
        enum class Kind { Play, Stop, Ended, PlayMusic, StopMusic, MusicEnded };
        Kind kind;
        std::string clip;       ///< the clip's name
        VoiceId voice = 0;      ///< 0 for music
        float fade = 0.f;       ///< fade-in of a play, fade-out of a stop (seconds)
        float gain = 0.f;       ///< start gain of a play
        float time = 0.f;
    };

    static constexpr std::size_t LogCapacity = 4096;

    /// [Limit: >= 1] channels before Play refuses; the AudioSystem's own limit is usually lower.
    explicit NullSoundDevice(int channels = 256);

    std::string Describe() const override { return "null"; }
    int ChannelCount() const override { return m_channels; }
    std::unique_ptr<ClipData> Decode(const SoundClip&, std::string&) override { return nullptr; }

    VoiceId Play(const SoundClip& clip, const VoiceStart& start) override;
    void SetVoice(VoiceId voice, float gain, float pan) override;
    void Stop(VoiceId voice, float fadeOut) override;
    bool IsPlaying(VoiceId voice) const override { return FindVoice(voice) != nullptr; }

    bool PlayMusic(const SoundClip& clip, const MusicStart& start) override;
    void SetMusicGain(float gain) override { m_music.gain = gain; }
    void StopMusic(float fadeOut) override;
    bool IsMusicPlaying() const override { return m_music.playing; }

    void Update(float seconds) override;

    // Inspection.
    const std::vector<Event>& Log() const { return m_log; }
    void ClearLog() { m_log.clear(); }
    /// Events dropped from the front of the log to keep it within LogCapacity.
    std::size_t DroppedLogCount() const { return m_dropped; }
    std::size_t PlayingCount() const { return m_voices.size(); }
    /// What the listener would hear of a voice: gain × fade level (0 when not playing).
    float VoiceLevel(VoiceId voice) const;
    float VoicePan(VoiceId voice) const;
    /// Seconds into the clip (0 when not playing).
    float VoicePosition(VoiceId voice) const;
    /// Music gain × fade level (0 when none plays).
    float MusicLevel() const { return m_music.playing ? m_music.gain * m_music.fade.level : 0.f; }
    const std::string& MusicClip() const { return m_music.clip; }

private:
    struct Voice {
        VoiceId id = 0;
        std::string clip;
        float length = 0.f;
        float position = 0.f;
        float pitch = 1.f;
        float gain = 1.f;
        float pan = 0.f;
        bool loop = false;
        VoiceFade fade;
    };
    struct Music {
        bool playing = false;
        std::string clip;
        float length = 0.f;
        float position = 0.f;
        float gain = 1.f;
        bool loop = true;
        VoiceFade fade;
    };
    void Record(Event::Kind kind, const std::string& clip, VoiceId voice, float fade, float gain);
    Voice* FindVoice(VoiceId voice);
    const Voice* FindVoice(VoiceId voice) const;

    int m_channels;
    VoiceId m_nextId = 1;
    float m_clock = 0.f;
    // In id order (ids only grow, so a new voice goes last), so updates run the same way every
    // time; reserved for every channel and the log for its capacity, so playing allocates nothing.
    std::vector<Voice> m_voices;
    Music m_music;
    std::vector<Event> m_log;
    std::size_t m_dropped = 0;
};

}  // namespace eng
