#pragma once
#include "engine/audio/SoundClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace eng {

class AudioSystem;
class Reflector;

/// Plays clips from a scene object through its world's AudioSystem.
///
/// `Play` plays `clip` (restarting it if it already plays); `PlayOnce` adds a one-shot voice
/// on top, so several can overlap. `volume`, `mute` and the spatial settings apply every frame
/// to everything the source plays; `loop` and `pitch` are read when a voice starts. Disabling
/// the source or deactivating its object stops its voices.
///
/// Priority: 0 is the most important, 256 the least. When every voice is busy a new sound
/// takes the voice of the least important sound playing (the oldest among equals), unless
/// that sound matters more than the new one, in which case the new one does not play.
///
/// Spatial blend 0 is plain 2D; 1 is fully 3D: the gain falls linearly with the distance to
/// the listener, reaching 0 at `maxDistance`, and the sound pans towards the listener's side.
class SoundSource final : public Behaviour {
public:
    Ref<SoundClip> clip;
    float volume = 1.f;        ///< [0, 1]
    float pitch = 1.f;         ///< [0.1, 3] playback rate
    float spatialBlend = 0.f;  ///< [0 2D, 1 3D]
    float maxDistance = 500.f; ///< [Units: world units] [Limit: > 0] silent from here on when 3D
    int priority = 128;        ///< [0 most important, 256 least]
    bool loop = false;
    bool mute = false;
    bool playOnAwake = false;  ///< plays `clip` when the source first becomes live

    static void Reflect(Reflector& r);

    void Play();
    /// Plays `clip` rising from silence over `seconds`.
    void FadeIn(float seconds);
    /// Stops everything this source plays, at once.
    void Stop();
    /// Stops everything this source plays after fading it out over `seconds`.
    void FadeOut(float seconds);
    /// Plays `oneShot` once on top of whatever plays, at `volumeScale` × `volume`.
    void PlayOnce(SoundClip* oneShot, float volumeScale = 1.f);
    /// True while any voice of this source plays and is not being stopped.
    bool IsPlaying() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    AudioSystem* System();
    bool m_playedOnAwake = false;
    bool m_warnedNoSystem = false;
};

}  // namespace eng
