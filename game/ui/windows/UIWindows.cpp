#include "game/ui/windows/UIWindows.h"

#include "engine/core/ComponentRegistry.h"
#include "game/ui/framework/UIClassRegistry.h"
#include "game/ui/windows/GaragePreview.h"
#include "game/ui/windows/UIChangeCarCtrl.h"
#include "game/ui/windows/UIChangeCarModel.h"
#include "game/ui/windows/UIChangeCarView.h"
#include "game/ui/windows/UIGiftCarCtrl.h"
#include "game/ui/windows/UIGiftCarModel.h"
#include "game/ui/windows/UIGiftCarView.h"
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
    UIClassRegistry::Instance().Register<UIChangeCarModel, UIChangeCarCtrl, UIChangeCarView>("UIChangeCarModel", "UIChangeCarCtrl", "UIChangeCarView");
    UIClassRegistry::Instance().Register<UIGiftCarModel, UIGiftCarCtrl, UIGiftCarView>("UIGiftCarModel", "UIGiftCarCtrl", "UIGiftCarView");
    RegisterGaragePreviewComponents(eng::ComponentRegistry::Instance());
}

}  // namespace Korvane
