#pragma once
// The player's money balance, kept in the settings key "PlayerMoney".
//
// Every change is one write followed by the message "OnMoneyDataChanged" (no arguments), also
// when the value stays the same. The balance is a float in the store, so it is kept within 0 and
// `MaxMoney`, the largest amount at which a float still counts every single coin. A payment the balance cannot cover fails, says so and
// changes nothing.

#include "framework/base/FrameworkComponent.h"

namespace eng {
class ComponentRegistry;
}

namespace Korvane {

class PlayerMoneyComponent final : public fw::FrameworkComponent {
public:
    /// 2^24: every whole amount up to here is exact in a float.
    static constexpr float MaxMoney = 16777216.f;

    /// The balance; a stored value that is negative, not a number or above the maximum reads as
    /// 0 or the maximum, with a warning.
    float PlayerMoney() const;
    /// Writes the balance and broadcasts. Refused (false, an error, no write) for a negative or
    /// non-finite value or one above the maximum, and without a settings manager.
    bool SetPlayerMoney(float value);
    /// Adds a non-negative amount; a sum above the maximum is held at it (with a warning).
    bool AddMoney(float amount);
    /// Pays `price` when the balance covers it; otherwise false, with a message, and no change.
    bool TrySpend(float price);
    bool CanAfford(float price) const;
};

/// Registers the progress library's scene components ("PlayerMoneyComponent",
/// "ThreeToOneComponent", "BasePropertyLevelUpComponent").
void RegisterProgressComponents(eng::ComponentRegistry& registry);

}  // namespace Korvane
