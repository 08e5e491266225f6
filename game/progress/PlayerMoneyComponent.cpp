/*
 * Keeps the balance in one settings key and funnels each change through SetPlayerMoney, which
 * checks the range, writes and then broadcasts. AddMoney and TrySpend read the balance through
 * PlayerMoney, work out the new one and hand it over. Reads repair a bad stored value only in the
 * result; the store keeps what it held until the next successful write.
 */
#include "game/progress/PlayerMoneyComponent.h"

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "framework/log/Log.h"
#include "framework/setting/SettingComponent.h"
#include "game/core/GameEntry.h"
#include "game/progress/BasePropertyLevelUpComponent.h"
#include "game/progress/ProgressKeys.h"
#include "game/progress/ThreeToOneComponent.h"
#include "game/runtime/DataCenter.h"
#include "game/runtime/DataMessageNames.h"

namespace Korvane {

namespace {

// Rejects NaN and both infinities as well as negatives; 0 is a valid amount, so a free price
// passes.
bool ValidAmount(float amount) { return std::isfinite(amount) && amount >= 0.f; }

}  // namespace

float PlayerMoneyComponent::PlayerMoney() const {
    const float stored = Settings::Get(GameEntry::Setting(), ProgressKeys::PlayerMoney);
    // NaN needs its own test because it compares false with everything and would pass both range
    // checks. Negative infinity also ends here, while positive infinity is caught by the maximum
    // below.
    if (std::isnan(stored) || stored < 0.f) {
        fw::Log::Warning("Setting '{}' holds {}, which is no balance; it reads as 0.", ProgressKeys::PlayerMoney.name, stored);
        return 0.f;
    }
    if (stored > MaxMoney) {
        fw::Log::Warning("Setting '{}' holds {}, above the largest balance; it reads as {}.", ProgressKeys::PlayerMoney.name,
                         stored, MaxMoney);
        return MaxMoney;
    }
    return stored;
}

bool PlayerMoneyComponent::SetPlayerMoney(float value) {
    if (!ValidAmount(value) || value > MaxMoney) {
        fw::Log::Error("The balance {} is refused: it must lie in 0 to {}.", value, MaxMoney);
        return false;
    }
    // Settings::Set would drop the write without telling its caller, so the store is checked here
    // to return false and to skip the broadcast.
    fw::SettingComponent* store = GameEntry::Setting();
    if (!store) {
        fw::Log::Error("No settings manager: the balance {} is not written.", value);
        return false;
    }
    // The write must come before the broadcast, so that a listener that reads the balance gets the
    // new value.
    Settings::Set(store, ProgressKeys::PlayerMoney, value);
    DataCenter::Instance().Broadcast(DataMessageNames::ON_MONEYDATA_CHANGED);
    return true;
}

bool PlayerMoneyComponent::AddMoney(float amount) {
    if (!ValidAmount(amount)) {
        fw::Log::Error("The money amount {} is refused: it must be a number of 0 or more.", amount);
        return false;
    }
    const float balance = PlayerMoney();
    float sum = balance + amount;
    // Held here because SetPlayerMoney refuses a value above the maximum: 16777000 plus 500 gives
    // 16777500, which is stored as 16777216 instead of losing the whole payment.
    if (sum > MaxMoney) {
        fw::Log::Warning("The balance {} plus {} is held at the largest balance {}.", balance, amount, MaxMoney);
        sum = MaxMoney;
    }
    return SetPlayerMoney(sum);
}

bool PlayerMoneyComponent::CanAfford(float price) const { return ValidAmount(price) && PlayerMoney() >= price; }

bool PlayerMoneyComponent::TrySpend(float price) {
    if (!ValidAmount(price)) {
        fw::Log::Error("The price {} is refused: it must be a number of 0 or more.", price);
        return false;
    }
    const float balance = PlayerMoney();
    if (balance < price) {
        fw::Log::Info("Not enough money: the balance {} does not cover {}.", balance, price);
        return false;
    }
    // The price is at least 0 and at most the balance, so the difference stays in range: 100 minus
    // 100 writes 0. This can still return false when there is no settings manager, as with a price
    // of 0.
    return SetPlayerMoney(balance - price);
}

void RegisterProgressComponents(eng::ComponentRegistry& registry) {
    registry.Register<PlayerMoneyComponent>("PlayerMoneyComponent");
    registry.Register<ThreeToOneComponent>("ThreeToOneComponent");
    registry.Register<BasePropertyLevelUpComponent>("BasePropertyLevelUpComponent");
}

}  // namespace Korvane
