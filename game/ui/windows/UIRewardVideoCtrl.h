#pragma once
#include "game/ui/framework/UIBaseCtrl.h"

namespace Korvane {

/// Controller of "UIRewardVideo": the video watched to the end, or skipped.
class UIRewardVideoCtrl : public UIBaseCtrl {
public:
    using UIBaseCtrl::UIBaseCtrl;

    /// Answers "completed", then closes.
    void Complete();
    /// Closes before the end, which answers "not completed".
    void OnClickSkipButton() { Close(); }
};

}  // namespace Korvane
