#include "game/ui/windows/UIFailedCtrl.h"

#include <string_view>

#include "game/core/Constant.h"
#include "game/core/GameEntry.h"
#include "game/ui/framework/UIManager.h"
#include "game/ui/framework/UIWindowNames.h"
#include "game/ui/windows/StageWindowHooks.h"

namespace Korvane {

namespace {

void QuitAndClose(std::string_view result) {
    if (const StageWindowHooks* hooks = StageWindowHooks::Find(); hooks && hooks->quitGame) hooks->quitGame(result);
    if (UIManager* manager = UIManager::Current()) manager->CloseWindow(UIWindowNames::UIFailed);
}

}  // namespace

void UIFailedCtrl::OnClickVideoButton() {
    // The video ends in a later frame: by then the window (and this controller) may be gone,
    // and a stage left some other way must not be quit again.
    GameEntry::ShowRewardBasedVideo([] {
        const UIManager* manager = UIManager::Current();
        if (manager && manager->GetWindow(UIWindowNames::UIFailed, true)) QuitAndClose(Constant::GameDef::GameReturn);
    });
}

void UIFailedCtrl::OnClickContinueButton() { QuitAndClose(Constant::GameDef::GameFail); }

}  // namespace Korvane
