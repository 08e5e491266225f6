#pragma once

namespace Korvane {

class ChariotData;
class PlayerChariot;

/// The property upgrades on the player's car: the HP and attack effects go into the car
/// record's extra factors (the weapon reads the reload effect itself, through its services).
struct PlayerCarUpgrades {
    /// Sets the record's extra HP and extra attack to the upgrade effects (0 without upgrades).
    /// The HP stays as it was: a mode building a new car sets it to the new maximum itself.
    static void Apply(ChariotData& data);
    /// "OnUpCostChanged" in a running stage: the live car takes the new factors and, when an
    /// HP level was just bought, heals 0.5 % of its (new) maximum HP, truncated, which is also
    /// written into the carried-over car record.
    static void OnUpCostChanged(PlayerChariot& car, bool hpLevelBought);
};

}  // namespace Korvane
