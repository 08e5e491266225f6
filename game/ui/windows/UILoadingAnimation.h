#pragma once
#include "game/ui/framework/UIAnimation.h"

namespace Korvane {

/// An animation widget of the loading window that is kept at least as far along as a loading
/// progress: every frame, while `progress` points at a value above 0, the playing clip's
/// normalized time is raised to it when below.
class UILoadingAnimation : public UIAnimation {
public:
    using UIAnimation::UIAnimation;

    /// [Limit: 0..1] Progress to follow (the model's `value`); null: none.
    const float* progress = nullptr;

protected:
    void FrameTick() override;
    void OnDestroyed() override;
};

}  // namespace Korvane
