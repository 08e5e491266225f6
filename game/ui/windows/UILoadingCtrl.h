#pragma once
#include "game/ui/framework/UIBaseCtrl.h"

namespace Korvane {

/// Controller of "UILoading": what happens when the window's animation ends.
class UILoadingCtrl : public UIBaseCtrl {
public:
    using UIBaseCtrl::UIBaseCtrl;

    /// Status 2 closes the window; then the model's end action runs (when there is one); then
    /// the status becomes 0, which lets the menu procedure go on.
    void AnimationEnded();
};

}  // namespace Korvane
