// The car shop over the shipped chariot and weapon tables: the list by type, buying (also when
// the save fails), equipping, ownership of the start car, and the gift-car countdown around the
// 24-hour mark, stored sign-in times that cannot be trusted included.

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "framework/datatable/DataTableComponent.h"
#include "framework/log/LogCapture.h"
#include "framework/setting/MemorySettingBackend.h"
#include "framework/setting/SettingStore.h"
#include "game/data/DRChariot.h"
#include "game/data/DRWeapon.h"
#include "game/progress/BuyCarComponent.h"
#include "game/progress/ProgressKeys.h"
#include "tests/game/progress/ProgressFixture.h"

namespace {

using Korvane::BuyCarComponent;
using Korvane::ProgressKeys;

// Reads a whole table as text, below the directory named by the environment variable or else the
// working directory. A file that cannot be opened gives empty text without an error here, so a
// wrong directory shows up later, in parsing or in the checks on cars.
std::string Shipped(const char* table) {
    const char* root = std::getenv("KORVANE_SOURCE_DIR");
    std::ifstream in(std::string(root ? root : ".") + "/content/Assets/GameMain/Sources/DataTables/" + table + ".txt");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A backend that refuses saves while `refuse` is set.
struct FlakyBackend final : fw::ISettingBackend {
    // Points at the fixture's flag and does not own it. The backend is moved into the store, so
    // this pointer is how a test can still switch failures on and off.
    bool* refuse;
    explicit FlakyBackend(bool* r) : refuse(r) {}
    // Nothing is loaded, so each test starts without stored keys from a real file.
    std::map<std::string, fw::SettingValue, std::less<>> LoadAll() override { return {}; }
    // The change list is ignored: the reply alone decides whether the store sees the save as done.
    bool Apply(const std::vector<Change>&, std::string& error) override {
        if (*refuse) error = "disk full";
        return !*refuse;
    }
    std::string Describe() const override { return "flaky"; }
};

// One hour in ticks: 3600 seconds of 10,000,000 ticks each.
constexpr int64_t Hour = 36000000000;
// 2026-01-01 00:00, a plausible sign-in.
constexpr int64_t Day0 = BuyCarComponent::UnixEpochTicks + 1767225600LL * BuyCarComponent::TicksPerSecond;

class CarShopTest : public KorvaneTest::ProgressTest {
protected:
    CarShopTest() {
        // The store is replaced before the shop is created, so the shop's saves go through the
        // backend that can refuse.
        settings->SetStore(std::make_unique<fw::SettingStore>(std::make_unique<FlakyBackend>(&refuse)));
        fw::DataTableComponent::RegisterRowType<Korvane::DRChariot>("Korvane.DRChariot");
        fw::DataTableComponent::RegisterRowType<Korvane::DRWeapon>("Korvane.DRWeapon");
        tables = settings->GetGameObject().AddComponent<fw::DataTableComponent>();
        std::string error;
        EXPECT_TRUE(tables->CreateDataTable<Korvane::DRChariot>()->ParseData(Shipped("Chariot"), {}, error)) << error;
        EXPECT_TRUE(tables->CreateDataTable<Korvane::DRWeapon>()->ParseData(Shipped("Weapon"), {}, error)) << error;
        // AnyAffordable is static and is given no shop or wallet, so the table, money and shop
        // components are entered in the world's slots before any test calls it.
        Korvane::GameEntry::Slots& slots = Korvane::GameEntry::WorldSlots();
        slots.DataTable = tables;
        slots.PlayerMoneyComponent = money;
        shop = settings->GetGameObject().AddComponent<BuyCarComponent>();
        slots.CarComponent = shop;
        // The lambda reads the member at each call, so a test moves time by assigning to it.
        shop->clock = [this] { return now; };
    }
    // Looks at the stored key alone. CarIsAlreadyBought differs for the start car, which counts as
    // owned without a key.
    bool Owned(int id) const { return settings->GetBool("CarIsAlreadyBought" + std::to_string(id)); }

    bool refuse = false;
    int64_t now = Day0;
    fw::DataTableComponent* tables = nullptr;
    BuyCarComponent* shop = nullptr;
};

TEST_F(CarShopTest, ListsShopCarsByTypeThreeCardsEach) {
    shop->Init();
    ASSERT_EQ(shop->CarTypes(), (std::vector<int>{1, 2}));
    for (int type : shop->CarTypes()) {
        const auto cars = shop->CarsOfType(type);
        ASSERT_EQ(cars.size(), 3u) << type;
        // Checks the order as well as the content: level 1 has to be at index 0, level 2 at index
        // 1 and level 3 at index 2.
        for (int level = 1; level <= 3; ++level) EXPECT_EQ(cars[level - 1].carLevel, level);
    }
    const BuyCarComponent::CarItem& first = shop->allCar.front();
    // The default weapon text is compared with itself here, so this line says nothing about it;
    // the next check at least requires that it is not empty.
    EXPECT_EQ(first, (BuyCarComponent::CarItem{10001, 1, 0, 30001, 1, "Scout", first.carDefaultWeapon, true, true}));
    EXPECT_FALSE(first.carDefaultWeapon.empty());
    EXPECT_EQ(shop->GetEquipCarWeapon(), 30001);
    // The start car is owned without a key; the others are not.
    EXPECT_FALSE(settings->HasSetting("CarIsAlreadyBought10001"));
    EXPECT_TRUE(shop->CarIsAlreadyBought(10001));
    EXPECT_FALSE(shop->CarIsAlreadyBought(10002));
    // An equipped car missing from the shop has no weapon.
    settings->SetInt("PlayerEquipCarID", 10101);
    EXPECT_EQ(shop->GetEquipCarWeapon(), 0);
}

TEST_F(CarShopTest, BuyingPaysOwnsSavesAndTellsTheAffordableQuery) {
    shop->Init();
    // One below the price of 2500. The query is false here and true at 2500, so no other car still
    // for sale costs less.
    money->SetPlayerMoney(2499.f);
    EXPECT_FALSE(BuyCarComponent::AnyAffordable());
    EXPECT_FALSE(shop->BuyCar(10002));
    EXPECT_FALSE(shop->CarIsAlreadyBought(10002));
    EXPECT_EQ(money->PlayerMoney(), 2499.f);

    money->SetPlayerMoney(2500.f);
    EXPECT_TRUE(BuyCarComponent::AnyAffordable());
    int changed = 0;
    EXPECT_TRUE(Korvane::DataCenter::Instance().AddListener("ON_CARDATA_CHANGED",
                                                            eng::Delegate<void(bool)>([&](bool) { ++changed; })));
    fw::LogCapture log;
    EXPECT_TRUE(shop->BuyCar(10002));
    EXPECT_EQ(money->PlayerMoney(), 0.f);
    EXPECT_TRUE(Owned(10002));
    // The second card of type 1 is car 10002. The list holds its own copy of the ownership flag,
    // which has to change together with the stored key.
    EXPECT_TRUE(shop->CarsOfType(1)[1].alreadyBought);
    // No pending changes means the purchase was saved inside BuyCar, without a later save by the
    // caller.
    EXPECT_EQ(settings->Store().PendingChangeCount(), 0u);
    EXPECT_EQ(changed, 1);
    EXPECT_TRUE(log.Contains(fw::LogLevel::Warning, "AC_playerbuycar10002"));
    // Buying does not equip; free, unknown and owned cars are not for sale.
    EXPECT_EQ(shop->PlayerEquipCar(), 10001);
    // Far more than the price, so the refusals below cannot come from a lack of money.
    money->SetPlayerMoney(100000.f);
    EXPECT_FALSE(shop->BuyCar(10002));
    EXPECT_FALSE(shop->BuyCar(10001));
    EXPECT_FALSE(shop->BuyCar(99999));
    EXPECT_EQ(money->PlayerMoney(), 100000.f);
}

TEST_F(CarShopTest, APurchaseWhoseSaveFailsLeavesMoneyAndCarAsTheyWere) {
    shop->Init();
    money->SetPlayerMoney(5000.f);
    refuse = true;
    // Money, stored key and list flag are all changed by a purchase, so a refused save has to put
    // back all three; the checks below cover each of them.
    EXPECT_FALSE(shop->BuyCar(10002));
    EXPECT_EQ(money->PlayerMoney(), 5000.f);
    EXPECT_FALSE(shop->CarIsAlreadyBought(10002));
    EXPECT_FALSE(shop->CarsOfType(1)[1].alreadyBought);
    // The next save writes the old state, not the half purchase.
    refuse = false;
    // If the failed purchase had left changes pending in the store, this successful save would
    // write them.
    ASSERT_TRUE(settings->Save());
    EXPECT_EQ(money->PlayerMoney(), 5000.f);
    EXPECT_FALSE(Owned(10002));
    EXPECT_TRUE(shop->BuyCar(10002));
    EXPECT_EQ(money->PlayerMoney(), 2500.f);
}

TEST_F(CarShopTest, EquipSavesMarksTheListAndBroadcasts) {
    shop->Init();
    bool argument = false;
    EXPECT_TRUE(Korvane::DataCenter::Instance().AddListener(
        "ON_EQUIPCARDATA_CHANGED", eng::Delegate<void(bool)>([&](bool a) { argument = a; })));
    shop->EquipCar(10003);
    // The flag starts as false, so this proves both that the listener ran and that it was given
    // true.
    EXPECT_TRUE(argument);
    EXPECT_EQ(settings->GetInt("PlayerEquipCarID"), 10003);
    EXPECT_EQ(settings->Store().PendingChangeCount(), 0u);
    // Exactly one car may be marked, so the mark on the start car has to be cleared when 10003
    // gets its own.
    for (const auto& car : shop->allCar) EXPECT_EQ(car.isEquip, car.carID == 10003) << car.carID;
    EXPECT_EQ(shop->GetEquipCarWeapon(), 30003);
}

TEST_F(CarShopTest, GiftCountdownAroundTheDayMark) {
    shop->Init();  // first sign-in: now
    EXPECT_EQ(settings->GetString("PlayerFirstSigninTime"), std::to_string(Day0));
    struct Case {
        int64_t at;
        bool due;
        const char* remain;
    };
    // In the second case 20:54:51 has passed, and 24:00:00 less that is 03:05:09. One tick before
    // the mark still shows 00:00:01, so part seconds are rounded up and the display does not reach
    // zero before the gift is due. Past the mark it stays at zero instead of going negative.
    const Case cases[] = {
        {Day0, false, "24:00:00"},
        {Day0 + 20 * Hour + 54 * Hour / 60 + 51 * Hour / 3600, false, "03:05:09"},
        {Day0 + 24 * Hour - 1, false, "00:00:01"},
        {Day0 + 24 * Hour, true, "00:00:00"},
        {Day0 + 72 * Hour, true, "00:00:00"},
    };
    for (const Case& c : cases) {
        now = c.at;
        EXPECT_EQ(shop->CanGetGift(), c.due) << c.remain;
        EXPECT_EQ(shop->GiftRemainTime(), c.remain);
    }
    // Claimed once, then never again; owned, not equipped.
    now = Day0 + 23 * Hour;
    // An early claim is refused without being recorded, or the claim two hours later would fail as
    // well.
    EXPECT_FALSE(shop->ClaimGift());
    now = Day0 + 25 * Hour;
    EXPECT_TRUE(shop->ClaimGift());
    EXPECT_TRUE(shop->AlreadyGetGift());
    EXPECT_FALSE(shop->ClaimGift());
    EXPECT_EQ(shop->PlayerEquipCar(), 10001);
    // A later menu entry keeps the recorded time.
    now = Day0 + 100 * Hour;
    shop->Init();
    EXPECT_EQ(settings->GetString("PlayerFirstSigninTime"), std::to_string(Day0));
}

TEST_F(CarShopTest, AStoredSigninThatCannotBeTrustedStartsTheCountAgain) {
    // Among these are words, a number with a trailing letter, zero, a negative value, a time 48
    // hours ahead of the clock and a number too large for 64 bits. Each has to be replaced by the
    // current time, with a warning.
    const std::string bad[] = {"yesterday", "", "12x", "0", "-5", std::to_string(Day0 + 48 * Hour),
                               "99999999999999999999999"};
    for (const std::string& text : bad) {
        settings->SetString("PlayerFirstSigninTime", text);
        // A new capture for each text, so a warning from an earlier round cannot satisfy the
        // check.
        fw::LogCapture log;
        shop->Init();
        EXPECT_TRUE(log.Contains(fw::LogLevel::Warning, "PlayerFirstSigninTime")) << text;
        EXPECT_EQ(settings->GetString("PlayerFirstSigninTime"), std::to_string(Day0)) << text;
        EXPECT_FALSE(shop->CanGetGift()) << text;
        const int64_t saved = now;
        now = Day0 + 24 * Hour;  // not locked for ever: due a day later
        EXPECT_TRUE(shop->CanGetGift()) << text;
        // Puts the clock back to the first day. Otherwise the next round would record a time a day
        // later than the one expected above.
        now = saved;
    }
    // A trusted past time is kept as it is.
    settings->SetString("PlayerFirstSigninTime", std::to_string(Day0 - 30 * Hour));
    shop->Init();
    EXPECT_TRUE(shop->CanGetGift());
}

}  // namespace
