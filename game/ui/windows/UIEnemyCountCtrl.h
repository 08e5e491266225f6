#pragma once
#include "game/ui/framework/UIBaseCtrl.h"

namespace Korvane {

/// Controller of "UIEnemyCount"; the counter has no actions of its own.
class UIEnemyCountCtrl : public UIBaseCtrl {
public:
    using UIBaseCtrl::UIBaseCtrl;
};

}  // namespace Korvane
