#pragma once

namespace Korvane {

/// The player's car as the rewards see it. The car lives in the units library above this one;
/// an adapter there answers for the live car of the running stage.
class IRewardCar {
public:
    virtual ~IRewardCar() = default;
    /// False when no player car is shown; the other calls then do nothing.
    virtual bool Present() const = 0;
    /// Current HP over maximum HP.
    virtual float HPRatio() const = 0;
    /// The chariot level of the car's record.
    virtual int ChariotLevel() const = 0;
    /// Adds that fraction of the maximum shield, truncated.
    virtual void AddShieldPercent(float percent) = 0;
    virtual void ChangeWeapon(int weaponId) = 0;
    /// Heals that fraction of the maximum HP.
    virtual void RecoverHpPercent(float percent) = 0;
};

}  // namespace Korvane
