#pragma once
#include "game/ui/framework/UIBaseCtrl.h"

namespace Korvane {

/// Controller of "UIFailed": a continue paid by a rewarded video, or giving the stage up.
class UIFailedCtrl : public UIBaseCtrl {
public:
    using UIBaseCtrl::UIBaseCtrl;

    /// Asks for a rewarded video. Watched to the end while the window is still open: the stage
    /// ends with "GameReturn" (replayed from its start), then the window closes. A video not
    /// completed changes nothing.
    void OnClickVideoButton();
    /// The stage ends with "GameFail", then the window closes.
    void OnClickContinueButton();
};

}  // namespace Korvane
