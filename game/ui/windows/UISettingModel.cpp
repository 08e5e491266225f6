/*
 * Turns the window's first open argument into the flag that picks its layout.
 */
#include "game/ui/windows/UISettingModel.h"

namespace Korvane {

void UISettingModel::OnEnabled(const UIArgs& args) {
    const int32_t* mode = UIArg<int32_t>(args, 0);
    pauseMode = mode && *mode == PauseMode;
}

}  // namespace Korvane
