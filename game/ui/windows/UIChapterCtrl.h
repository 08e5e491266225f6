#pragma once
#include "game/ui/framework/UIBaseCtrl.h"

namespace Korvane {

/// Controller of "UIChapter"; the strip has no actions of its own.
class UIChapterCtrl : public UIBaseCtrl {
public:
    using UIBaseCtrl::UIBaseCtrl;
};

}  // namespace Korvane
