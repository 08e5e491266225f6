#include "game/ui/windows/UILoadingAnimation.h"

#include "engine/animation/ClipPlayer.h"

namespace Korvane {

void UILoadingAnimation::FrameTick() {
    // Only a clip still playing follows: a finished one has rewound and must stay at rest.
    const eng::ClipPlayer* player = NativeAnimation();
    if (progress && *progress > 0.f && player && !CurrentClip().empty() && player->IsPlaying(CurrentClip()) &&
        GetNormalizedTime() < *progress)
        SetNormalizedTime(*progress);
    UIAnimation::FrameTick();
}

void UILoadingAnimation::OnDestroyed() {
    progress = nullptr;
    UIAnimation::OnDestroyed();
}

}  // namespace Korvane
