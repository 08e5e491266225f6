/*
 * Reports a fully watched video to the model, then closes the window.
 */
#include "game/ui/windows/UIRewardVideoCtrl.h"

#include "game/ui/windows/UIRewardVideoModel.h"

namespace Korvane {

void UIRewardVideoCtrl::Complete() {
    // The true answer must come first, because disabling the model answers false if one is still
    // owed.
    if (auto* video = dynamic_cast<UIRewardVideoModel*>(model)) video->Give(true);
    Close();
}

}  // namespace Korvane
