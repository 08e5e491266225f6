#pragma once
#include "game/ui/framework/UIBaseCtrl.h"

namespace Korvane {

/// Controller of "UIDollar"; the counter has no actions of its own.
class UIDollarCtrl : public UIBaseCtrl {
public:
    using UIBaseCtrl::UIBaseCtrl;
};

}  // namespace Korvane
