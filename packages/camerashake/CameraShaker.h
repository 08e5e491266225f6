#pragma once

// Camera shake: a behaviour on the camera that sums any number of shakes into a position and a
// rotation offset, from Perlin noise.
//
// A shake has a magnitude, a roughness (how fast the noise is walked, per second) and fade
// times. It fades in to full strength, then either fades out at once (`Start`, `ShakeOnce`:
// one shot) or holds until told to fade out (`StartSustained` + `ShakeHandle::FadeOut`); it is
// removed when its fade reaches zero. Per axis the noise is in [-1, 1], so one shake moves each
// axis by at most magnitude × influence (position influence default 0.15 units, rotation
// influence default 1 degree per unit of magnitude). Noise offsets are drawn from the world's
// random source when a shake starts, so a seeded world shakes the same way every run.
//
// When it steps: in the tween phase (phase 6, after the tweens) when the world has a
// CameraShakeSystem, otherwise in its own LateUpdate. Time is scaled time.
//
// Applying: while shakes run (and `applyToTransform` is set) the shaker owns its transform's
// local pose: local position = rest position + position offset, local rotation = rest rotation
// · Euler(rotation offset). The rest pose is the local pose read when shaking begins; when the
// last shake ends the rest pose is put back and the transform is left alone until the next shake.
// Put the shaker on a camera that a rig (its parent) moves. Game code may instead read the
// offsets and clear `applyToTransform`.
//
// `Instance()` is the most recently woken shaker, or null when there is none.

#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "packages/camerashake/ShakeHandle.h"

namespace pkg {

class CameraShaker : public eng::Behaviour {
public:
    /// The shaker shakes are started on, or null when none exists.
    static CameraShaker* Instance();

    /// Influences given to new shakes.
    eng::Vector3 defaultPositionInfluence{0.15f, 0.15f, 0.15f};
    eng::Vector3 defaultRotationInfluence{1.f, 1.f, 1.f};
    /// Writes the offsets to the transform's local pose (see the header comment).
    bool applyToTransform = true;

    /// One shot: fades in over `fadeIn`, then out over `fadeOut`, then ends.
    /// [Units: magnitude in influence units, roughness in noise cells per s, fades in s; Limit: >= 0]
    ShakeHandle Start(float magnitude, float roughness, float fadeIn, float fadeOut);
    /// Same as Start.
    ShakeHandle ShakeOnce(float magnitude, float roughness, float fadeIn, float fadeOut) {
        return Start(magnitude, roughness, fadeIn, fadeOut);
    }
    /// Fades in over `fadeIn` and holds until its handle's FadeOut.
    ShakeHandle StartSustained(float magnitude, float roughness, float fadeIn);
    /// Fades every shake out over `seconds`.
    void FadeOutAll(float seconds);

    /// Sum of the shakes' position offsets after the last step. [Units: world units, local axes]
    eng::Vector3 PositionOffset() const { return m_positionOffset; }
    /// Sum of the shakes' rotation offsets after the last step. [Units: degrees, Euler]
    eng::Vector3 RotationOffset() const { return m_rotationOffset; }
    int ActiveShakeCount() const { return static_cast<int>(m_shakes.size()); }

    /// Advances every shake by `deltaTime` scaled seconds and applies the offsets. The system or
    /// LateUpdate calls it once a frame; a second call in the same frame does nothing.
    void StepFrame(float deltaTime);

    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class ShakeHandle;
    enum class Phase : std::uint8_t { FadingIn, Holding, FadingOut };

    struct Shake {
        std::uint32_t id = 0;
        float magnitude = 0.f;
        float roughness = 0.f;
        float fadeOutTime = 0.f;
        float fadeInTime = 0.f;
        float fade = 0.f;
        float tick = 0.f;
        bool sustain = false;
        Phase phase = Phase::FadingIn;
        eng::Vector3 seed;
        eng::Vector3 positionInfluence;
        eng::Vector3 rotationInfluence;
    };

    ShakeHandle Add(float magnitude, float roughness, float fadeIn, float fadeOut, bool sustain);
    Shake* Find(std::uint32_t id);
    const Shake* Find(std::uint32_t id) const;
    static void Advance(Shake& shake, float deltaTime);
    void ApplyPose();
    void RestorePose();

    std::vector<Shake> m_shakes;
    std::uint32_t m_nextId = 1;
    eng::Vector3 m_positionOffset;
    eng::Vector3 m_rotationOffset;
    bool m_posed = false;  // the transform holds rest pose + offsets
    eng::Vector3 m_restPosition;
    eng::Quaternion m_restRotation;
    int m_steppedFrame = -1;
};

}  // namespace pkg
