#pragma once
#include "game/ui/framework/UIBaseCtrl.h"

namespace Korvane {

/// Controller of "UIPreStart": the three upgrade buttons (each a click sound and a purchase
/// attempt, whose broadcast refreshes the window) and the start of the fight.
class UIPreStartCtrl : public UIBaseCtrl {
public:
    using UIBaseCtrl::UIBaseCtrl;

    void OnClickHpUp();
    void OnClickSpeedUp();
    void OnClickAtkUp();
    /// The running game begins its fight; then the window closes.
    void OnClickStartButton();
};

}  // namespace Korvane
