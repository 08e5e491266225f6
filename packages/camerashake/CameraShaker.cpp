/*
 * Turns a list of timed shakes into one pair of offsets and writes it onto the transform. The
 * starting methods go through Add, which appends a record; StepFrame then ages the records, drops
 * the finished ones, sums noise for the rest and hands over to ApplyPose. Handles and FadeOutAll
 * only edit records, so their effect on the pose shows at the next step. The rest pose is captured
 * once per run of shaking and put back through RestorePose.
 */
#include "packages/camerashake/CameraShaker.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "packages/camerashake/ShakeNoise.h"

namespace pkg {

namespace {

eng::Ref<CameraShaker>& InstanceRef() {
    static eng::Ref<CameraShaker> instance;
    return instance;
}

float NonNegative(float v) { return std::isfinite(v) && v > 0.f ? v : 0.f; }

}  // namespace

CameraShaker* CameraShaker::Instance() { return InstanceRef().Get(); }

void CameraShaker::Awake() { InstanceRef() = this; }

// A shaker woken later may have taken the slot, so only the current holder clears it.
void CameraShaker::OnDestroy() {
    if (InstanceRef().Get() == this) InstanceRef().Reset();
}

// The shakes themselves are kept: enabling the shaker again resumes them where they stopped, with
// a freshly read rest pose.
void CameraShaker::OnDisable() {
    if (m_posed) RestorePose();
    m_positionOffset = {};
    m_rotationOffset = {};
}

void CameraShaker::LateUpdate() { StepFrame(GetWorld().Clock().deltaTime); }

ShakeHandle CameraShaker::Start(float magnitude, float roughness, float fadeIn, float fadeOut) {
    return Add(magnitude, roughness, fadeIn, fadeOut, false);
}

ShakeHandle CameraShaker::StartSustained(float magnitude, float roughness, float fadeIn) {
    return Add(magnitude, roughness, fadeIn, 0.f, true);
}

ShakeHandle CameraShaker::Add(float magnitude, float roughness, float fadeIn, float fadeOut, bool sustain) {
    Shake shake;
    // Ids start at 1 and skip 0 on wrap-around, because a default-made handle carries id 0 and
    // must not match a shake.
    shake.id = m_nextId++;
    if (m_nextId == 0) m_nextId = 1;
    shake.magnitude = NonNegative(magnitude);
    shake.roughness = NonNegative(roughness);
    shake.fadeInTime = NonNegative(fadeIn);
    shake.fadeOutTime = NonNegative(fadeOut);
    shake.sustain = sustain;
    shake.positionInfluence = defaultPositionInfluence;
    shake.rotationInfluence = defaultRotationInfluence;
    eng::RandomSource& rng = GetWorld().Rng();
    // Within the noise's 256-cell period, and almost surely off the zero-valued lattice.
    shake.seed = {rng.Range(0.f, 255.f), rng.Range(0.f, 255.f), rng.Range(0.f, 255.f)};
    if (shake.fadeInTime > 0.f) {
        shake.phase = Phase::FadingIn;
    } else {
        shake.fade = 1.f;
        shake.phase = sustain ? Phase::Holding : Phase::FadingOut;
    }
    m_shakes.push_back(shake);
    return ShakeHandle(this, shake.id);
}

// A shake still fading in leaves from its current strength: at fade 0.5 with 2 seconds given, it
// loses dt / 2 per step and ends after 1 second.
void CameraShaker::FadeOutAll(float seconds) {
    for (Shake& shake : m_shakes) {
        shake.phase = Phase::FadingOut;
        shake.fadeOutTime = NonNegative(seconds);
    }
}

void CameraShaker::Advance(Shake& shake, float dt) {
    switch (shake.phase) {
        case Phase::FadingIn:
            shake.fade = shake.fadeInTime > 0.f ? shake.fade + dt / shake.fadeInTime : 1.f;
            if (shake.fade >= 1.f) {
                shake.fade = 1.f;
                shake.phase = shake.sustain ? Phase::Holding : Phase::FadingOut;
            }
            break;
        case Phase::Holding: break;
        case Phase::FadingOut:
            shake.fade = shake.fadeOutTime > 0.f ? shake.fade - dt / shake.fadeOutTime : 0.f;
            break;
    }
    shake.tick += dt * shake.roughness;
}

void CameraShaker::StepFrame(float deltaTime) {
    const int frame = GetWorld().Clock().frameCount;
    // Both the system and LateUpdate may call in one frame; the first call wins, otherwise shakes
    // would run at double speed.
    if (frame == m_steppedFrame) return;
    m_steppedFrame = frame;
    const float dt = NonNegative(deltaTime);

    m_positionOffset = {};
    m_rotationOffset = {};
    for (Shake& shake : m_shakes) Advance(shake, dt);
    // The phase test matters: a shake beginning its fade-in can also have strength 0 (when dt is
    // 0) and must stay.
    std::erase_if(m_shakes, [](const Shake& s) { return s.phase == Phase::FadingOut && s.fade <= 0.f; });
    for (const Shake& shake : m_shakes) {
        const eng::Vector3 s = shake.seed;
        const float t = shake.tick;
        // The seed's coordinates are rotated per axis and only the first one moves with the tick,
        // so the three axes follow different noise paths.
        const eng::Vector3 noise{ShakeNoise(s.x + t, s.y, s.z), ShakeNoise(s.y + t, s.z, s.x),
                                 ShakeNoise(s.z + t, s.x, s.y)};
        const float amplitude = shake.magnitude * shake.fade;
        m_positionOffset += eng::Vector3::Scale(noise, shake.positionInfluence) * amplitude;
        m_rotationOffset += eng::Vector3::Scale(noise, shake.rotationInfluence) * amplitude;
    }
    ApplyPose();
}

void CameraShaker::ApplyPose() {
    if (m_shakes.empty() || !applyToTransform) {
        if (m_posed) RestorePose();
        return;
    }
    eng::Transform& t = GetTransform();
    // Read once per run; reading again while posed would take the offsets in as rest pose and the
    // camera would drift.
    if (!m_posed) {
        m_restPosition = t.GetLocalPosition();
        m_restRotation = t.GetLocalRotation();
        m_posed = true;
    }
    t.SetLocalPosition(m_restPosition + m_positionOffset);
    t.SetLocalRotation(m_restRotation * eng::Quaternion::Euler(m_rotationOffset));
}

void CameraShaker::RestorePose() {
    eng::Transform& t = GetTransform();
    t.SetLocalPosition(m_restPosition);
    t.SetLocalRotation(m_restRotation);
    m_posed = false;
}

CameraShaker::Shake* CameraShaker::Find(std::uint32_t id) {
    for (Shake& shake : m_shakes)
        if (shake.id == id) return &shake;
    return nullptr;
}

const CameraShaker::Shake* CameraShaker::Find(std::uint32_t id) const {
    for (const Shake& shake : m_shakes)
        if (shake.id == id) return &shake;
    return nullptr;
}

}  // namespace pkg
