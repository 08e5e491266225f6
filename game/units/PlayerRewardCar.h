#pragma once
#include <functional>

#include "game/progress/IRewardCar.h"

namespace Korvane {

class PlayerChariot;

/// The rewards' view of the player's car: whichever car `find` answers at the moment of each
/// call (none between stages).
class PlayerRewardCar final : public IRewardCar {
public:
    explicit PlayerRewardCar(std::function<PlayerChariot*()> find) : m_Find(std::move(find)) {}

    bool Present() const override;
    float HPRatio() const override;
    int ChariotLevel() const override;
    void AddShieldPercent(float percent) override;
    void ChangeWeapon(int weaponId) override;
    void RecoverHpPercent(float percent) override;

private:
    PlayerChariot* Car() const;

    std::function<PlayerChariot*()> m_Find;
};

}  // namespace Korvane
