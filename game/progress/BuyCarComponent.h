#pragma once
// The car shop: the cars the player can own, their prices and default weapons, ownership, the
// equipped car, and the gift car that falls due a day after the first sign-in.
//
// How this works: `Init` (each menu entry) rebuilds `allCar` from the chariot rows that have a
// shop type, in row order, so the list reads type by type, three level cards a type. Ownership
// and the equipped car live in the settings store ("CarIsAlreadyBought{id}",
// "PlayerEquipCarID"); the list mirrors them. A purchase pays through the money component and is
// saved at once; when the save fails, the money and the ownership are put back, so the store
// never holds a half purchase. Times are local wall-clock ticks of 100 ns since 0001-01-01,
// read through a replaceable clock.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "framework/base/FrameworkComponent.h"

namespace eng {
class ComponentRegistry;
}

namespace Korvane {

class BuyCarComponent final : public fw::FrameworkComponent {
public:
    static constexpr int64_t giftCarNeedTime = 864000000000;  // 24 hours in ticks
    static constexpr int giftCarID = 10010;
    static constexpr int startCarID = 10001;
    static constexpr int64_t TicksPerSecond = 10000000;

    struct CarItem {
        int carID = 0;
        int carLevel = 0;
        int buyCost = 0;
        int carWeaponID = 0;
        int carType = 0;
        std::string carName;
        std::string carDefaultWeapon;
        bool alreadyBought = false;
        bool isEquip = false;
        bool operator==(const CarItem&) const = default;
    };

    /// The shop list, in chariot-row order.
    std::vector<CarItem> allCar;

    /// Rebuilds the list; records the first sign-in when none (or no usable one) is stored.
    void Init();

    int PlayerEquipCar() const;
    void SetPlayerEquipCar(int carID);
    bool CarIsAlreadyBought(int carID) const;
    /// Marks the car owned in the store and in the list (not saved).
    void SetCarAlreadyBought(int carID);
    /// The equipped car's default weapon; 0 when the equipped car is not in the shop.
    int GetEquipCarWeapon() const;

    /// Pays the car's price and owns it, saved at once; then "ON_CARDATA_CHANGED" (false) and
    /// the analytics event "AC_playerbuycar{id}". False, with nothing changed, for an unknown,
    /// free or already owned car, a balance that does not cover the price, or a failed save.
    bool BuyCar(int carID);
    /// Equips the car (saved), marks the list and broadcasts "ON_EQUIPCARDATA_CHANGED" (true);
    /// a running stage swaps its car on that message. The caller offers only owned cars.
    void EquipCar(int carID);
    /// Some car for sale, not yet owned, whose price the balance covers (the gift car, which
    /// has no price, does not count).
    bool HasCarCanBought() const;
    /// The same question, asked from anywhere: false without a shop.
    static bool AnyAffordable();

    /// The stored first sign-in in ticks (0 when the text is not a number).
    int64_t FirstSigninTimeSpan() const;
    void SetFirstSigninTimeSpan(int64_t ticks);
    bool CanGetGift() const;
    /// Time left until the gift is due as "HH:MM:SS" (hours may reach 24), "00:00:00" once due.
    std::string GiftRemainTime() const;
    bool AlreadyGetGift() const { return CarIsAlreadyBought(giftCarID); }
    /// Hands out the gift car once, when due, saved at once (put back when the save fails).
    bool ClaimGift();

    /// The cars of one type (1-based), in list order.
    std::vector<CarItem> CarsOfType(int carType) const;
    /// The distinct types, in order of first appearance.
    std::vector<int> CarTypes() const;

    /// Local wall-clock ticks now; tests replace it.
    std::function<int64_t()> clock = LocalNowTicks;
    static int64_t LocalNowTicks();
    /// Ticks of 1970-01-01 00:00.
    static constexpr int64_t UnixEpochTicks = 621355968000000000;

private:
    int64_t Now() const { return clock ? clock() : LocalNowTicks(); }
    const CarItem* Find(int carID) const;
    /// Saves the store; false (with an error naming `what`) when it failed or there is none.
    static bool SaveStore(const char* what);
    void MarkBought(int carID, bool bought);
};

/// Registers "BuyCarComponent".
void RegisterCarShopComponents(eng::ComponentRegistry& registry);

}  // namespace Korvane
