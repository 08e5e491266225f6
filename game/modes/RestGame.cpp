/*
 * Builds a stage from the saved car and a set of windows: the base Initialize leads to ShowPlayer,
 * and once the car is shown OnPlayerActivate opens the choice. Control then rests with the windows
 * until the continue handler quits.
 */
#include "game/modes/RestGame.h"

#include "game/core/GameEntry.h"
#include "game/entity/EntityExtension.h"
#include "game/presentation/CameraController.h"
#include "game/presentation/HPBarComponent.h"
#include "game/presentation/TouchControlComponent.h"
#include "game/progress/PlayerDataSave.h"
#include "game/ui/framework/UIWindowNames.h"
#include "game/units/PlayerChariot.h"
#include "game/units/PlayerChariotData.h"

namespace Korvane {

void RestGame::Initialize() {
    NormalGame::Initialize();
    if (HPBarComponent* bars = GameEntry::HPBar()) bars->ShowCanvas();
    if (CameraController* camera = GameEntry::CameraController()) camera->SetViewStep(false);
}

void RestGame::ShowPlayer() {
    auto record = PlayerDataSave::FromNode(GameEntry::DataNode());
    // Without a saved record, a default-constructed one supplies car, weapon, shield and HP, so a
    // car is still shown; an HP of 0 means full to MakePlayerData.
    if (!record) record = std::make_shared<PlayerDataSave>();
    EntityExtension::ShowPlayerChariot<PlayerChariot>(MakePlayerData(record->CurCarID(), record->CurWeaponID(),
                                                                     record->CurShield(), record->CurHp(),
                                                                     {0.f, 0.f, 0.f}, eng::Quaternion::Identity()));
}

void RestGame::OnPlayerActivate() {
    NormalGame::OnPlayerActivate();
    if (TouchControlComponent* touch = GameEntry::TouchControl()) touch->ActiveMoveJoystick(false);
    OpenWindow(UIWindowNames::UIChoose, {true});
    OpenWindow(UIWindowNames::UIDollar, {});
    OpenWindow(UIWindowNames::UIChapter, {0});
}

// QuitGame ignores a second quit in the same stage, so a repeated click does not apply the
// stage-end rules twice.
void RestGame::OnClickUIChooseContinue() { QuitGame("GameSuccess"); }

}  // namespace Korvane
