#pragma once
#include "game/ui/framework/UIBaseCtrl.h"

namespace Korvane {

/// Controller of "UIBossEnd".
class UIBossEndCtrl : public UIBaseCtrl {
public:
    using UIBaseCtrl::UIBaseCtrl;

    /// Pays the boss reward (once per opening), lets the running game end the stage, closes.
    void OnClickContinueButton();
};

}  // namespace Korvane
