#pragma once

#include "engine/core/WorldSystem.h"

namespace pkg {

/// Steps the CameraShaker instance of its world in the tween phase, after the tweens, so the
/// camera's shake is in place before LateUpdate. Without it the shaker steps in LateUpdate.
class CameraShakeSystem final : public eng::WorldSystem {
public:
    /// After the TweenSystem (200).
    static constexpr int kOrder = 210;
    int Order() const override { return kOrder; }
    void AfterUpdate(eng::World& world) override;
};

}  // namespace pkg
