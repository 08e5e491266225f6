/*
 * Looks its shake up by id on each access instead of keeping a pointer, since the shaker's vector
 * moves its records when shakes are added or erased.
 */
#include "packages/camerashake/ShakeHandle.h"

#include <cmath>

#include "packages/camerashake/CameraShaker.h"

namespace pkg {

namespace {

float NonNegative(float v) { return std::isfinite(v) && v > 0.f ? v : 0.f; }

}  // namespace

ShakeHandle::ShakeHandle(CameraShaker* shaker, std::uint32_t id) : m_shaker(shaker), m_id(id) {}

bool ShakeHandle::IsFinished() const {
    const CameraShaker* shaker = m_shaker.Get();
    return !shaker || !shaker->Find(m_id);
}

float ShakeHandle::Fade() const {
    const CameraShaker* shaker = m_shaker.Get();
    const auto* shake = shaker ? shaker->Find(m_id) : nullptr;
    return shake ? shake->fade : 0.f;
}

// Works from whatever phase the shake is in and from its current strength, so a half-strength
// shake finishes in half of `seconds`; calling again during the fade only changes its rate.
void ShakeHandle::FadeOut(float seconds) const {
    CameraShaker* shaker = m_shaker.Get();
    if (auto* shake = shaker ? shaker->Find(m_id) : nullptr) {
        shake->phase = CameraShaker::Phase::FadingOut;
        shake->fadeOutTime = NonNegative(seconds);
    }
}

void ShakeHandle::SetPositionInfluence(eng::Vector3 influence) const {
    CameraShaker* shaker = m_shaker.Get();
    if (auto* shake = shaker ? shaker->Find(m_id) : nullptr) shake->positionInfluence = influence;
}

void ShakeHandle::SetRotationInfluence(eng::Vector3 influence) const {
    CameraShaker* shaker = m_shaker.Get();
    if (auto* shake = shaker ? shaker->Find(m_id) : nullptr) shake->rotationInfluence = influence;
}

}  // namespace pkg
