#pragma once
#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

namespace pkg {

class CameraShaker;

/// Handle to one shake of a CameraShaker (the shaker plus a shake id). Once the shake has faded
/// out, or its shaker is gone, the handle is dead: `IsFinished()` is true, the rest does nothing.
class ShakeHandle {
public:
    ShakeHandle() = default;

    bool IsFinished() const;
    /// Current strength, [0, 1] (0 for a dead handle).
    float Fade() const;
    /// Starts fading out over `seconds` (0: ends at the next step). [Units: s]
    void FadeOut(float seconds) const;
    /// Share of the magnitude that reaches each position axis. [Units: world units per magnitude]
    void SetPositionInfluence(eng::Vector3 influence) const;
    /// Share of the magnitude that reaches each rotation axis. [Units: degrees per magnitude]
    void SetRotationInfluence(eng::Vector3 influence) const;

private:
    friend class CameraShaker;
    ShakeHandle(CameraShaker* shaker, std::uint32_t id);

    eng::Ref<CameraShaker> m_shaker;
    std::uint32_t m_id = 0;
};

}  // namespace pkg
