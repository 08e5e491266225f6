/*
 * Binds the class names of the game's windows to the C++ types that implement them. Each
 * registration hands the class registry a model, controller and view type together with their
 * names as strings, which lets the window framework build a window from names alone. Two sets of
 * engine components used inside windows go to the separate component registry at the end. Nothing
 * is opened or created here; the function only fills the two registries, and both are process-wide
 * instances.
 */
#include "game/ui/windows/UIWindows.h"

#include "engine/core/ComponentRegistry.h"
#include "game/ui/framework/UIClassRegistry.h"
#include "game/ui/windows/UIBossEndCtrl.h"
#include "game/ui/windows/UIBossEndModel.h"
#include "game/ui/windows/UIBossEndView.h"
#include "game/ui/windows/UIChapterCtrl.h"
#include "game/ui/windows/UIChapterModel.h"
#include "game/ui/windows/UIChapterView.h"
#include "game/ui/windows/UIDollarCtrl.h"
#include "game/ui/windows/UIDollarModel.h"
#include "game/ui/windows/UIDollarView.h"
#include "game/ui/windows/UIEnemyCountCtrl.h"
#include "game/ui/windows/UIEnemyCountModel.h"
#include "game/ui/windows/UIEnemyCountView.h"
#include "game/ui/windows/UIFailedCtrl.h"
#include "game/ui/windows/UIFailedModel.h"
#include "game/ui/windows/UIFailedView.h"
#include "game/ui/windows/UILaunchCtrl.h"
#include "game/ui/windows/UILaunchModel.h"
#include "game/ui/windows/UILaunchView.h"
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
#include "game/ui/windows/UIRewardVideoCtrl.h"
#include "game/ui/windows/UIRewardVideoModel.h"
#include "game/ui/windows/UIRewardVideoView.h"
#include "game/ui/windows/UISettingCtrl.h"
#include "game/ui/windows/UISettingModel.h"
#include "game/ui/windows/UISettingView.h"
#include "game/ui/windows/WindowLabel.h"

namespace Korvane {

// A new window needs its three headers included above and one line here. The order of the
// registrations carries no meaning, since no line uses the result of another.
void RegisterUiWindows() {
    // The types and the strings are matched by position: model, controller, view. The compiler
    // cannot check the strings, so a misspelt or swapped name still builds and shows up only when
    // the window is looked up by name. Renaming a class therefore means changing its string and
    // the window table's row as well.
    UIClassRegistry::Instance().Register<UILoadingModel, UILoadingCtrl, UILoadingView>("UILoadingModel", "UILoadingCtrl",
                                                                                      "UILoadingView");
    UIClassRegistry::Instance().Register<UIPreStartModel, UIPreStartCtrl, UIPreStartView>("UIPreStartModel", "UIPreStartCtrl", "UIPreStartView");
    UIClassRegistry::Instance().Register<UIChooseModel, UIChooseCtrl, UIChooseView>("UIChooseModel", "UIChooseCtrl", "UIChooseView");
    UIClassRegistry::Instance().Register<UILaunchModel, UILaunchCtrl, UILaunchView>("UILaunchModel", "UILaunchCtrl", "UILaunchView");
    UIClassRegistry::Instance().Register<UIChapterModel, UIChapterCtrl, UIChapterView>("UIChapterModel", "UIChapterCtrl", "UIChapterView");
    UIClassRegistry::Instance().Register<UIEnemyCountModel, UIEnemyCountCtrl, UIEnemyCountView>("UIEnemyCountModel", "UIEnemyCountCtrl", "UIEnemyCountView");
    UIClassRegistry::Instance().Register<UIDollarModel, UIDollarCtrl, UIDollarView>("UIDollarModel", "UIDollarCtrl", "UIDollarView");
    UIClassRegistry::Instance().Register<UIFailedModel, UIFailedCtrl, UIFailedView>("UIFailedModel", "UIFailedCtrl", "UIFailedView");
    UIClassRegistry::Instance().Register<UIBossEndModel, UIBossEndCtrl, UIBossEndView>("UIBossEndModel", "UIBossEndCtrl", "UIBossEndView");
    UIClassRegistry::Instance().Register<UIRewardVideoModel, UIRewardVideoCtrl, UIRewardVideoView>("UIRewardVideoModel", "UIRewardVideoCtrl", "UIRewardVideoView");
    UIClassRegistry::Instance().Register<UIChangeCarModel, UIChangeCarCtrl, UIChangeCarView>("UIChangeCarModel", "UIChangeCarCtrl", "UIChangeCarView");
    UIClassRegistry::Instance().Register<UIGiftCarModel, UIGiftCarCtrl, UIGiftCarView>("UIGiftCarModel", "UIGiftCarCtrl", "UIGiftCarView");
    // One trio serves both uses of the settings window. The launch and pause forms differ only by
    // the open argument that UISettingModel reads, so there is no second registration for the
    // pause window.
    UIClassRegistry::Instance().Register<UISettingModel, UISettingCtrl, UISettingView>("UISettingModel", "UISettingCtrl", "UISettingView");
    // These are components that sit on scene nodes, not window classes, so they go to the engine's
    // registry and not to UIClassRegistry.
    RegisterGaragePreviewComponents(eng::ComponentRegistry::Instance());
    RegisterWindowLabelComponents(eng::ComponentRegistry::Instance());
}

}  // namespace Korvane
