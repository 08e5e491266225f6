/*
 * Joins the chariot and weapon tables with stored ownership into a shop list, then sells, equips
 * and gives away cars from it. `Init` has to run before a purchase, because prices are looked up
 * in the list, while questions about ownership and the equipped car go to the store. Changes
 * follow one order: write the store, update the list, save, then broadcast. Purchase and gift undo
 * their writes when the save fails and stay silent.
 */
#include "game/progress/BuyCarComponent.h"

#include <charconv>
#include <chrono>
#include <ctime>
#include <fmt/format.h>

#include "engine/core/ComponentRegistry.h"
#include "framework/datatable/DataTableComponent.h"
#include "framework/log/Log.h"
#include "framework/setting/SettingComponent.h"
#include "game/core/GameEntry.h"
#include "game/data/DRChariot.h"
#include "game/data/DRWeapon.h"
#include "game/progress/PlayerMoneyComponent.h"
#include "game/progress/ProgressKeys.h"
#include "game/runtime/DataCenter.h"
#include "game/runtime/DataMessageNames.h"
#include "game/services/TraceEvent.h"

namespace Korvane {

namespace {

// The whole text must be one decimal integer that fits 64 bits: "123x", an empty text or an
// overflowing number gives no value, while "-1" parses.
std::optional<int64_t> ParseTicks(const std::string& text) {
    int64_t ticks = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, ticks);
    if (text.empty() || ec != std::errc{} || ptr != end) return std::nullopt;
    return ticks;
}

// Without a money component the balance counts as 0, so no priced car looks affordable.
float Balance() {
    const PlayerMoneyComponent* money = GameEntry::PlayerMoneyComponent();
    return money ? money->PlayerMoney() : 0.f;
}

}  // namespace

int64_t BuyCarComponent::LocalNowTicks() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const auto micros =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch());
    // Microseconds are shifted by the zone offset, then multiplied by 10 to give 100 ns ticks. One
    // second after the Unix epoch at UTC+2 this is (1000000 + 7200 * 1000000) * 10 = 72010000000
    // on top of `UnixEpochTicks`.
    return UnixEpochTicks + (micros.count() + static_cast<int64_t>(local.tm_gmtoff) * 1000000) * 10;
}

void BuyCarComponent::Init() {
    allCar.clear();
    fw::SettingComponent* store = GameEntry::Setting();
    const std::string stored = Settings::Get(store, ProgressKeys::PlayerFirstSigninTime);
    const std::optional<int64_t> first = ParseTicks(stored);
    // Read once, so the value that is checked against the clock and the value that is recorded
    // come from the same instant.
    const int64_t now = Now();
    // A stored -1 is recorded over without a warning; text that does not parse is not equal to -1
    // and goes through the check below.
    bool record = first == -1;
    // A value that is no time of this era, or one ahead of the clock (set back since), would
    // hand the gift out at once or hold it back for years: the count starts again from now.
    if (!record && (!first || *first < UnixEpochTicks || *first > now)) {
        fw::Log::Warning("Setting '{}' holds '{}', which is no past sign-in time; the first sign-in counts from now.",
                         ProgressKeys::PlayerFirstSigninTime.name, stored);
        record = true;
    }
    if (record) {
        SetFirstSigninTimeSpan(now);
        SaveStore("the first sign-in time");
    }

    fw::DataTableComponent* tables = GameEntry::DataTable();
    const fw::DataTable<DRChariot>* cars = tables ? tables->GetDataTable<DRChariot>() : nullptr;
    const fw::DataTable<DRWeapon>* weapons = tables ? tables->GetDataTable<DRWeapon>() : nullptr;
    // The list was cleared above, so it stays empty here rather than keeping old cars. The sign-in
    // time is already recorded by now, so the gift's waiting time does not depend on the tables.
    if (!cars || !weapons) {
        fw::Log::Error("The car shop found no \"Chariot\" or \"Weapon\" table; it lists no cars.");
        return;
    }
    const int equipped = PlayerEquipCar();
    for (const DRChariot* row : cars->GetAllDataRows()) {
        // Type 0 marks a chariot row that is not listed in the shop.
        if (row->CharitType() == 0) continue;
        const DRWeapon* weapon = weapons->GetDataRow(row->WeaponId());
        if (!weapon) {
            fw::Log::Error("Chariot row {}: its WeaponId {} names no weapon row; the car is not sold.", row->Id(),
                           row->WeaponId());
            continue;
        }
        // The values are matched to the fields of `CarItem` by position, so a field added or moved
        // there must be added or moved here too. The last two are copies of the store's state,
        // which later changes have to keep in step.
        allCar.push_back({row->Id(), row->CarLevel(), row->BuyCost(), row->WeaponId(), row->CharitType(), row->CarName(),
                          weapon->WeaponName(), CarIsAlreadyBought(row->Id()), row->Id() == equipped});
    }
}

int BuyCarComponent::PlayerEquipCar() const { return Settings::Get(GameEntry::Setting(), ProgressKeys::PlayerEquipCarID); }

// Writes the store only; `EquipCar` also updates the list's flags and saves.
void BuyCarComponent::SetPlayerEquipCar(int carID) {
    Settings::Set(GameEntry::Setting(), ProgressKeys::PlayerEquipCarID, carID);
}

// The start car is owned whatever the store holds, so it needs no stored entry.
bool BuyCarComponent::CarIsAlreadyBought(int carID) const {
    return carID == startCarID || Settings::Get(GameEntry::Setting(), ProgressKeys::CarIsAlreadyBought, carID);
}

void BuyCarComponent::SetCarAlreadyBought(int carID) { MarkBought(carID, true); }

// Writes the store and its mirror in the list together. The start car stays owned in the list even
// when `bought` is false, which matches what `CarIsAlreadyBought` answers.
void BuyCarComponent::MarkBought(int carID, bool bought) {
    Settings::Set(GameEntry::Setting(), ProgressKeys::CarIsAlreadyBought, carID, bought);
    for (CarItem& car : allCar)
        if (car.carID == carID) car.alreadyBought = bought || carID == startCarID;
}

// The pointer goes into `allCar` and is valid only until the list is rebuilt or resized.
const BuyCarComponent::CarItem* BuyCarComponent::Find(int carID) const {
    for (const CarItem& car : allCar)
        if (car.carID == carID) return &car;
    return nullptr;
}

int BuyCarComponent::GetEquipCarWeapon() const {
    const CarItem* car = Find(PlayerEquipCar());
    return car ? car->carWeaponID : 0;
}

bool BuyCarComponent::SaveStore(const char* what) {
    fw::SettingComponent* store = GameEntry::Setting();
    if (store && store->Save()) return true;
    fw::Log::Error("The settings could not be saved ({}).", what);
    return false;
}

bool BuyCarComponent::BuyCar(int carID) {
    const CarItem* car = Find(carID);
    // An unknown car gets price 0, so the one test `price <= 0` below turns away both unknown and
    // free cars.
    const int price = car ? car->buyCost : 0;
    PlayerMoneyComponent* money = GameEntry::PlayerMoneyComponent();
    // An owned car is not sold twice.
    if (price <= 0 || !money || CarIsAlreadyBought(carID) || !money->CanAfford(static_cast<float>(price))) return false;
    // Kept so that a failed save can restore the exact balance; adding the price back to a float
    // could round differently.
    const float before = money->PlayerMoney();
    if (!money->TrySpend(static_cast<float>(price))) return false;
    SetCarAlreadyBought(carID);
    if (!SaveStore("a car purchase")) {
        // Put both back; the pending values are then the old ones again.
        money->SetPlayerMoney(before);
        // False is the true old value, since an owned car was turned away above.
        MarkBought(carID, false);
        fw::Log::Error("Car {} was not bought: the purchase could not be saved.", carID);
        return false;
    }
    // Sent only after the save succeeded, so listeners never act on a purchase that is then put
    // back.
    DataCenter::Instance().Broadcast(DataMessageNames::ON_CARDATA_CHANGED, DataArgs{DataValue(false)});
    TraceEvent::Trace(fmt::format("AC_playerbuycar{}", carID));
    return true;
}

void BuyCarComponent::EquipCar(int carID) {
    SetPlayerEquipCar(carID);
    // One pass sets the new flag and clears the old one. If the id is not in the list, no entry is
    // left marked as equipped.
    for (CarItem& car : allCar) car.isEquip = car.carID == carID;
    SaveStore("the equipped car");
    DataCenter::Instance().Broadcast(DataMessageNames::ON_EQUIPCARDATA_CHANGED, DataArgs{DataValue(true)});
}

bool BuyCarComponent::HasCarCanBought() const {
    const float balance = Balance();
    // A car without a price (the gift car) is not for sale, so it never counts.
    for (const CarItem& car : allCar)
        if (!car.alreadyBought && car.buyCost > 0 && static_cast<float>(car.buyCost) <= balance) return true;
    return false;
}

bool BuyCarComponent::AnyAffordable() {
    const BuyCarComponent* shop = GameEntry::CarComponent();
    return shop && shop->HasCarCanBought();
}

int64_t BuyCarComponent::FirstSigninTimeSpan() const { return ProgressKeys::FirstSigninTicks(GameEntry::Setting()); }

void BuyCarComponent::SetFirstSigninTimeSpan(int64_t ticks) {
    Settings::Set(GameEntry::Setting(), ProgressKeys::PlayerFirstSigninTime, std::to_string(ticks));
}

// The bound is inclusive: with a first sign-in at 10:00:00, the gift is due at exactly 10:00:00 on
// the next day.
bool BuyCarComponent::CanGetGift() const { return Now() - FirstSigninTimeSpan() >= giftCarNeedTime; }

std::string BuyCarComponent::GiftRemainTime() const {
    int64_t remain = FirstSigninTimeSpan() + giftCarNeedTime - Now();
    if (remain < 0) remain = 0;
    // A clock set back behind the first sign-in would give more than 24 hours; the text then stays
    // at 24:00:00.
    if (remain > giftCarNeedTime) remain = giftCarNeedTime;
    // Whole seconds left, rounded up, so the text reaches 00:00:00 when the gift falls due.
    const int64_t seconds = (remain + TicksPerSecond - 1) / TicksPerSecond;
    // 3661 seconds give 3661 / 3600 = 1, 61 % 60 = 1 and 3661 % 60 = 1, so "01:01:01". A single
    // tick left was rounded up to one second and shows "00:00:01".
    return fmt::format("{:02}:{:02}:{:02}", seconds / 3600, seconds / 60 % 60, seconds % 60);
}

bool BuyCarComponent::ClaimGift() {
    if (AlreadyGetGift() || !CanGetGift()) return false;
    SetCarAlreadyBought(giftCarID);
    if (!SaveStore("the gift car")) {
        // No money was paid for the gift, so ownership is all there is to put back, and a later
        // call can try again.
        MarkBought(giftCarID, false);
        return false;
    }
    DataCenter::Instance().Broadcast(DataMessageNames::ON_CARDATA_CHANGED, DataArgs{DataValue(false)});
    return true;
}

// Returns copies, so a list fetched before a purchase or an equip does not show the change.
std::vector<BuyCarComponent::CarItem> BuyCarComponent::CarsOfType(int carType) const {
    std::vector<CarItem> cars;
    for (const CarItem& car : allCar)
        if (car.carType == carType) cars.push_back(car);
    return cars;
}

std::vector<int> BuyCarComponent::CarTypes() const {
    std::vector<int> types;
    // The linear search keeps the order of first appearance: types 2, 2, 1, 2 give 2, 1.
    for (const CarItem& car : allCar)
        if (std::find(types.begin(), types.end(), car.carType) == types.end()) types.push_back(car.carType);
    return types;
}

void RegisterCarShopComponents(eng::ComponentRegistry& registry) {
    registry.Register<BuyCarComponent>("BuyCarComponent");
}

}  // namespace Korvane
