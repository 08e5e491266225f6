/*
 * Passes reward effects on to the player's car, looking it up anew on each call so that no pointer
 * to a replaced car is kept.
 */
#include "game/units/PlayerRewardCar.h"

#include "game/units/PlayerChariot.h"

namespace Korvane {

PlayerChariot* PlayerRewardCar::Car() const {
    PlayerChariot* car = m_Find ? m_Find() : nullptr;
    // An empty finder, no car, or a car without its record all count as absent.
    return car && car->GetPlayerData() ? car : nullptr;
}

bool PlayerRewardCar::Present() const {
    return Car() != nullptr;
}

float PlayerRewardCar::HPRatio() const {
    PlayerChariot* car = Car();
    // With no car the ratio reads as full HP.
    return car ? car->GetPlayerData()->HPRatio() : 1.f;
}

int PlayerRewardCar::ChariotLevel() const {
    PlayerChariot* car = Car();
    return car ? car->GetPlayerData()->ChariotLevel() : 0;
}

void PlayerRewardCar::AddShieldPercent(float percent) {
    if (PlayerChariot* car = Car()) car->AddShield(percent);
}

void PlayerRewardCar::ChangeWeapon(int weaponId) {
    if (PlayerChariot* car = Car()) car->ChangeWeapon(weaponId);
}

void PlayerRewardCar::RecoverHpPercent(float percent) {
    if (PlayerChariot* car = Car()) car->RecoverHp(percent, true);
}

}  // namespace Korvane
