#include "game/ui/windows/UIWindows.h"

#include "game/ui/framework/UIClassRegistry.h"
#include "game/ui/windows/UILoadingCtrl.h"
#include "game/ui/windows/UILoadingModel.h"
#include "game/ui/windows/UILoadingView.h"

namespace Korvane {

void RegisterUiWindows() {
    UIClassRegistry::Instance().Register<UILoadingModel, UILoadingCtrl, UILoadingView>("UILoadingModel", "UILoadingCtrl",
                                                                                      "UILoadingView");
}

}  // namespace Korvane
