#include "game/ui/windows/UIWindows.h"

#include "game/ui/framework/UIClassRegistry.h"
#include "game/ui/windows/UILoadingCtrl.h"
#include "game/ui/windows/UILoadingModel.h"
#include "game/ui/windows/UILoadingView.h"
#include "game/ui/windows/UIPreStartCtrl.h"
#include "game/ui/windows/UIPreStartModel.h"
#include "game/ui/windows/UIPreStartView.h"
#include "game/ui/windows/UIChooseCtrl.h"
#include "game/ui/windows/UIChooseModel.h"
#include "game/ui/windows/UIChooseView.h"

namespace Korvane {

void RegisterUiWindows() {
    UIClassRegistry::Instance().Register<UILoadingModel, UILoadingCtrl, UILoadingView>("UILoadingModel", "UILoadingCtrl",
                                                                                      "UILoadingView");
    UIClassRegistry::Instance().Register<UIPreStartModel, UIPreStartCtrl, UIPreStartView>("UIPreStartModel", "UIPreStartCtrl", "UIPreStartView");
    UIClassRegistry::Instance().Register<UIChooseModel, UIChooseCtrl, UIChooseView>("UIChooseModel", "UIChooseCtrl", "UIChooseView");
}

}  // namespace Korvane
