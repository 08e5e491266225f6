#pragma once
#include "game/ui/framework/UIBaseCtrl.h"

namespace Korvane {

/// Controller of "UILaunch": the start, garage and gift buttons.
class UILaunchCtrl : public UIBaseCtrl {
public:
    using UIBaseCtrl::UIBaseCtrl;

    /// The running game starts its launch (camera step, then the reward choice) and plays the
    /// engine start sound; then the window closes.
    void OnClickStartButton();
    /// Closes the chapter strip and the enemy counter and opens the garage.
    void OnClickChangeCarButton();
    /// Opens the gift-car window.
    void OnClickGetNewCarButton();
};

}  // namespace Korvane
