#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace eng {

class SoundClip;

/// Where voices actually play: SDL2_mixer on a real device, or the recording null device
/// headless. The device knows nothing of sources, priorities or the listener; the
/// AudioSystem decides what plays and at what gain, and the device only mixes.
///
/// A voice is one clip playing on one channel. Voice ids are never reused (0 is "none"), so a
/// stale id simply reads as not playing.
class ISoundDevice {
public:
    using VoiceId = uint32_t;

    /// Device-side decoded form of a clip (owned by the clip).
    class ClipData {
    public:
        virtual ~ClipData() = default;
        /// Seconds of decoded audio.
        virtual float Length() const = 0;
    };

    /// How a voice starts.
    struct VoiceStart {
        float gain = 1.f;    ///< [0, 1] before the fade
        float pan = 0.f;     ///< [-1 left, +1 right]
        float pitch = 1.f;   ///< playback rate [0.1, 3]; read once at start
        bool loop = false;
        float fadeIn = 0.f;  ///< seconds; 0 starts at full level
    };

    /// How the music stream starts.
    struct MusicStart {
        float gain = 1.f;    ///< [0, 1]
        bool loop = true;
        float fadeIn = 0.f;  ///< seconds
    };

    virtual ~ISoundDevice() = default;

    /// "sdl-mixer (pulseaudio, 48000 Hz)", "null".
    virtual std::string Describe() const = 0;
    /// Channels the device can mix at once.
    virtual int ChannelCount() const = 0;

    /// Decodes an encoded clip for playing; null data with an empty `error` when this device
    /// plays from the clip's length alone (the null device), null with `error` on failure.
    virtual std::unique_ptr<ClipData> Decode(const SoundClip& clip, std::string& error) = 0;

    /// Starts a voice; 0 when it cannot (no free channel, undecodable clip).
    virtual VoiceId Play(const SoundClip& clip, const VoiceStart& start) = 0;
    /// Gain (before the fade) and pan of a playing voice; ignored for ids not playing.
    virtual void SetVoice(VoiceId voice, float gain, float pan) = 0;
    /// Ends a voice after fading it out over `fadeOut` seconds (0: at once).
    virtual void Stop(VoiceId voice, float fadeOut) = 0;
    /// True until the voice ends (clip over, stopped, faded out).
    virtual bool IsPlaying(VoiceId voice) const = 0;

    /// Replaces the music stream (the old one ends at once).
    virtual bool PlayMusic(const SoundClip& clip, const MusicStart& start) = 0;
    /// Gain (before the fade) of the music.
    virtual void SetMusicGain(float gain) = 0;
    virtual void StopMusic(float fadeOut) = 0;
    virtual bool IsMusicPlaying() const = 0;

    /// Runs fades, and on the null device playback, for `seconds` of real time.
    virtual void Update(float seconds) = 0;

    /// The SDL2_mixer device, or the null device headless or when no device can be opened
    /// (saying why in the log).
    static std::shared_ptr<ISoundDevice> CreateDefault(bool headless, int channels);
};

}  // namespace eng
