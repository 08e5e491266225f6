#pragma once

// Sound of one World.
//
// How this works: SoundSources ask the AudioSystem to play; it keeps one record per voice
// (owner, priority, start order, volume scale) and enforces the voice limit, taking the
// voice of the least important sound when all are busy. The device (SDL2_mixer, or the null
// device headless) only mixes what it is told. Every EndFrame, after cameras have moved in
// LateUpdate, the system reads the live listener's pose (the origin when there is none),
// gives each voice its gain — source volume × play-once scale × distance attenuation × master
// volume, 0 when muted — and pan, advances the device by the frame's real (unscaled) time so
// fades and, headless, playback follow the wall clock rather than the game's time scale, then
// forgets the voices that ended.
//
// Music is one stream beside the voices, with its own gain and fades; starting music replaces
// what played.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/ISoundDevice.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/core/WorldSystem.h"

namespace eng {

class SoundClip;
class SoundListener;
class SoundSource;

class AudioSystem final : public WorldSystem {
public:
    struct MusicOptions {
        float volume = 1.f;  ///< [0, 1]
        bool loop = true;
        float fadeIn = 0.f;  ///< seconds
    };

    /// `maxVoices` [Limit: >= 1]: sounds playing at once (music not counted).
    explicit AudioSystem(std::shared_ptr<ISoundDevice> device, int maxVoices = 32);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    /// After LateUpdate's camera moves and before deferred destruction.
    int Order() const override { return 50; }
    void EndFrame(World& world) override;

    ISoundDevice& Device() const { return *m_device; }
    /// For asset loaders that decode with the device while it lives.
    std::weak_ptr<ISoundDevice> DeviceHandle() const { return m_device; }
    int MaxVoices() const { return m_maxVoices; }

    /// [0, 1] multiplies every voice (not the music).
    void SetMasterVolume(float volume);
    float MasterVolume() const { return m_masterVolume; }

    // Voices, for SoundSource.
    /// Starts `clip` on `source`; a non-one-shot play first ends the source's current clip.
    /// False when no voice could be had (see SoundSource on priority).
    bool Play(SoundSource& source, SoundClip& clip, float volumeScale, bool oneShot, float fadeIn);
    /// Ends (after `fadeOut` seconds) everything `source` plays.
    void Stop(SoundSource& source, float fadeOut);
    bool IsPlaying(const SoundSource& source) const;
    /// Voices held, including those fading out.
    int ActiveVoiceCount() const { return static_cast<int>(m_voices.size()); }

    // The listener, for SoundListener.
    void AddListener(SoundListener& listener);
    void RemoveListener(SoundListener& listener);
    /// The listener that hears now, or null (the origin hears).
    SoundListener* ActiveListener() const;

    /// Gain of a sound `distance` units from the listener: 1 at 0, falling linearly to 0 at
    /// `maxDistance`, blended with plain 2D (1) by `spatialBlend`.
    static float Attenuation(float distance, float maxDistance, float spatialBlend);

    // Music.
    bool PlayMusic(SoundClip& clip, MusicOptions options);
    bool PlayMusic(SoundClip& clip) { return PlayMusic(clip, MusicOptions{}); }
    void StopMusic(float fadeOut = 0.f);
    void SetMusicVolume(float volume);
    bool IsMusicPlaying() const { return m_device->IsMusicPlaying(); }

private:
    struct Voice {
        ISoundDevice::VoiceId id = 0;
        Ref<SoundSource> owner;
        Ref<SoundClip> clip;
        float volumeScale = 1.f;
        int priority = 128;
        uint64_t order = 0;
        bool oneShot = false;
        bool stopping = false;
    };
    struct Ears {
        Vector3 position;
        Vector3 right{1, 0, 0};
    };
    Ears Listener() const;
    void Mix(const Voice& voice, const SoundSource& source, const Ears& ears, float& gain, float& pan) const;
    bool FreeVoiceFor(int priority);
    void Refresh();

    std::shared_ptr<ISoundDevice> m_device;
    int m_maxVoices;
    float m_masterVolume = 1.f;
    std::vector<Voice> m_voices;
    std::vector<Ref<SoundListener>> m_listeners;  // enable order; the last live one hears
    uint64_t m_nextOrder = 1;
};

}  // namespace eng
