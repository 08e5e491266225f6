#pragma once
#include "game/ui/framework/UIBaseCtrl.h"

namespace Korvane {

/// Controller of "UIGiftCar": taking the gift car (owned, not equipped) and leaving.
class UIGiftCarCtrl : public UIBaseCtrl {
public:
    using UIBaseCtrl::UIBaseCtrl;

    /// Takes the gift when it is due, then closes; not due (or already taken): nothing.
    void OnClickGetCar();
    void OnClickExit();
};

}  // namespace Korvane
