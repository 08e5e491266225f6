#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/ISoundDevice.h"
#include "engine/audio/VoiceFade.h"

struct _Mix_Music;

namespace eng {

/// The default audio output through SDL2_mixer: clips decode to the device's format at load,
/// voices play on mixer channels (pitch by resampling a copy of the clip, cached per pitch),
/// music streams from the clip's encoded bytes. Fades run in `Update`, once per frame.
class SdlMixerSoundDevice final : public ISoundDevice {
public:
    /// Opens the default output at 44.1 kHz stereo with `channels` mixer channels; null with
    /// `error` (SDL's reason) when there is no usable device.
    static std::shared_ptr<SdlMixerSoundDevice> Open(int channels, std::string& error);
    ~SdlMixerSoundDevice() override;
    SdlMixerSoundDevice(const SdlMixerSoundDevice&) = delete;
    SdlMixerSoundDevice& operator=(const SdlMixerSoundDevice&) = delete;

    std::string Describe() const override;
    int ChannelCount() const override { return static_cast<int>(m_channels.size()); }
    std::unique_ptr<ClipData> Decode(const SoundClip& clip, std::string& error) override;

    VoiceId Play(const SoundClip& clip, const VoiceStart& start) override;
    void SetVoice(VoiceId voice, float gain, float pan) override;
    void Stop(VoiceId voice, float fadeOut) override;
    bool IsPlaying(VoiceId voice) const override;

    bool PlayMusic(const SoundClip& clip, const MusicStart& start) override;
    void SetMusicGain(float gain) override;
    void StopMusic(float fadeOut) override;
    bool IsMusicPlaying() const override;

    void Update(float seconds) override;

    /// Output format actually opened.
    int Frequency() const { return m_frequency; }
    int OutputChannels() const { return m_outputChannels; }

private:
    SdlMixerSoundDevice() = default;
    struct Channel {
        VoiceId voice = 0;
        float gain = 1.f;
        VoiceFade fade;
    };
    int FindChannel(VoiceId voice) const;
    void ApplyVolume(int channel);
    void FreeMusic();

    std::vector<Channel> m_channels;
    VoiceId m_nextId = 1;
    int m_frequency = 0;
    int m_outputChannels = 0;
    unsigned m_format = 0;
    std::string m_driver;
    _Mix_Music* m_music = nullptr;
    float m_musicGain = 1.f;
    VoiceFade m_musicFade;
};

}  // namespace eng
