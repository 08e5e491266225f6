/*
 * Carries bought property upgrades over to the player's car, both when a record is prepared and
 * while the car is live.
 */
#include "game/units/PlayerCarUpgrades.h"

#include "game/core/Constant.h"
#include "game/core/GameEntry.h"
#include "game/progress/BasePropertyLevelUpComponent.h"
#include "game/progress/PlayerDataSave.h"
#include "game/units/ChariotData.h"
#include "game/units/PlayerChariot.h"

namespace Korvane {

void PlayerCarUpgrades::Apply(ChariotData& data) {
    const BasePropertyLevelUpComponent* upgrades = GameEntry::PropertyLevelUpComponent();
    data.ExtraHpUp = upgrades ? upgrades->GetHpLevelUpEffect() : 0.f;
    data.ExtraAttackUp = upgrades ? upgrades->GetAtkUpLevelUpEffect() : 0.f;
}

void PlayerCarUpgrades::OnUpCostChanged(PlayerChariot& car, bool hpLevelBought) {
    PlayerChariotData* data = car.GetPlayerData();
    if (!data) return;
    // Must precede the MaxHP() read below, which is meant to see the new factors.
    Apply(*data);
    if (!hpLevelBought) return;
    const float step = Constant::PropertyDef::HPUP_PERLEVEL_EFFECT * static_cast<float>(data->MaxHP());
    // The cast drops the fraction: at 0.5 %, a maximum of 1000 heals 5, and 150 heals 0.
    data->SetHP(data->HP() + static_cast<int>(step));
    if (auto record = PlayerDataSave::FromNode(GameEntry::DataNode())) record->SetCurHp(data->HP());
}

}  // namespace Korvane
