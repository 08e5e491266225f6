#pragma once
// The permanent upgrades of the player's car: maximum HP, reload speed and attack.
//
// How this works: each property's level is a settings key; the price of the next level rises
// linearly with the level and the effect is the level times a fixed step (HP +0.5 %, reload
// -0.5 %, attack +1 % per level). Buying pays the price from the balance, raises the level
// and reports the level-up to analytics; every attempt, bought or not, broadcasts
// "OnUpCostChanged" so the shop window refreshes. Its argument tells the running stage that
// an HP level was just bought (the live car then grows). The game modes copy the HP and
// attack effects into the player's car record; the weapon divides its charge time by
// 1 + the reload effect. Nothing here saves the store; the next framework save does.

#include "framework/base/FrameworkComponent.h"

namespace Korvane {

class BasePropertyLevelUpComponent final : public fw::FrameworkComponent {
public:
    static constexpr int MaxHpLevel = 80;
    static constexpr int MaxLevel = 100;

    /// Levels as stored; a stored level below 0 or above the cap reads as the nearest bound,
    /// with a warning.
    int CurPlayerHpUpLevel() const;
    int CurPlayerReloadSpeedUpLevel() const;
    int CurPlayerAtkUpLevel() const;
    void SetCurPlayerHpUpLevel(int level);
    void SetCurPlayerReloadSpeedUpLevel(int level);
    void SetCurPlayerAtkUpLevel(int level);

    /// The price of the next level (also at the cap, where it can no longer be spent).
    float GetHPUPCost() const;
    float GetReloadSpeedUPCost() const;
    float GetAtkUPCost() const;

    /// Fractions: HP and attack grow, the reload effect is 0 or negative.
    float GetHpLevelUpEffect() const;
    float GetReloadSpeedLevelUpEffect() const;
    float GetAtkUpLevelUpEffect() const;

    /// Buys one level when it is below the cap and the balance covers the price. True when a
    /// level was bought.
    bool HpLevelUp();
    bool ReloadSpeedLevelUp();
    bool AtkLevelUp();
};

}  // namespace Korvane
