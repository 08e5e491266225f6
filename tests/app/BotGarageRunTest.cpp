// The bot's garage errands: which car it buys and which it equips, and, on the real game
// from a seeded data dir, a purchase through the garage that it then drives, and the gift car
// taken through the launch window once it is due.

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <string>
#include <vector>

#include "app/BotGarage.h"
#include "game/progress/BuyCarComponent.h"
#include "tests/support/GameRunner.h"

namespace {

using Korvane::BuyCarComponent;
using korvane_app::BotGarage;
using testsupport::GameRunner;

BuyCarComponent::CarItem Car(int id, int level, int cost, int type, bool owned, bool equipped = false) {
    return {id, level, cost, 0, type, "", "", owned, equipped};
}

TEST(BotGarage, BuysTheCheapestSpareMoneyCarAndRatesOwnedCarsByPriceLevelAndType) {
    BuyCarComponent shop;
    shop.allCar = {Car(10001, 1, 0, 1, true), Car(10002, 2, 2500, 1, false), Car(10003, 3, 6000, 1, false),
                   Car(10010, 1, 0, 2, false),  Car(10011, 2, 3000, 2, false), Car(10012, 3, 7000, 2, false)};
    const struct {
        float balance, reserve;
        int buys;
    } cases[] = {
        {10000, 300, 10002}, {2500, 0, 10002},  // exactly the price
        {2700, 300, 0},                          // the upgrades come first
        {0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.balance);
        EXPECT_EQ(BotGarage::CarToBuy(shop, c.balance, c.reserve), c.buys);
    }
    // The gift car has no price: it is never bought.
    shop.allCar[1].alreadyBought = true;
    EXPECT_EQ(BotGarage::CarToBuy(shop, 3500, 0), 10011);

    EXPECT_EQ(BotGarage::BestOwned(shop), 10002);
    shop.allCar[1].alreadyBought = false;
    EXPECT_EQ(BotGarage::BestOwned(shop), 10001);
    shop.allCar[3].alreadyBought = true;
    EXPECT_EQ(BotGarage::BestOwned(shop), 10010) << "same price and level: the later type";
    EXPECT_EQ(BotGarage::BestOwned(BuyCarComponent{}), 0);
}

// The real game run headless with the bot for `stages` stages on a data dir whose store was
// seeded with `seed`.
GameRunner::Result RunSeeded(const std::string& name, const std::vector<fw::ISettingBackend::Change>& seed, int stages) {
    GameRunner runner(name);
    runner.Store(seed);
    auto run = runner.Run({"--bot", "--stages", std::to_string(stages), "--max-seconds", "900", "--seed", "1"});
    EXPECT_EQ(run.status, 0);
    return run;
}

TEST(BotGarageRun, WithMoneyToSpareTheBotBuysACarInTheGarageAndDrivesIt) {
    const auto run = RunSeeded("bot-buys", {{"PlayerMoney", fw::SettingValue(10000.f)}}, 2);
    ASSERT_TRUE(run.report.is_object());
    const auto& r = run.report;
    ASSERT_EQ(run.Stages().size(), 2u) << run.Stages().dump();
    EXPECT_TRUE(run.Sent("AC_playertouchbuy"));
    EXPECT_TRUE(run.Sent("AC_playerbuycar10002")) << r["analytics"].dump();
    EXPECT_EQ(r["settings"]["CarIsAlreadyBought10002"], true);
    EXPECT_EQ(r["settings"]["PlayerEquipCarID"], 10002);
    // The car the finished stage leaves to the next is the one bought.
    EXPECT_EQ(r["settings"]["PlayerDataSaveCarId"], 10002);
    EXPECT_EQ(r["stages"][0]["money_before"], 10000);
    EXPECT_LE(r["stages"][0]["money_after"].get<double>(), 10000 - 2500 + 1000);
}

TEST(BotGarageRun, TheGiftCarIsTakenOnceItIsDue) {
    // Local wall-clock ticks two days ago, as the shop counts them.
    const auto now = std::chrono::system_clock::now();
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    const int64_t seconds = std::chrono::duration_cast<std::chrono::seconds>(now.time_since_epoch()).count() +
                            local.tm_gmtoff - 2 * 86400;
    const int64_t ticks = BuyCarComponent::UnixEpochTicks + seconds * BuyCarComponent::TicksPerSecond;
    const auto run = RunSeeded("bot-gift", {{"PlayerFirstSigninTime", fw::SettingValue(std::to_string(ticks))}}, 1);
    ASSERT_TRUE(run.report.is_object());
    const auto& r = run.report;
    EXPECT_TRUE(run.Sent("AC_tomorrowgift")) << r["analytics"].dump();
    EXPECT_EQ(r["settings"]["CarIsAlreadyBought10010"], true);
    EXPECT_EQ(r["settings"]["PlayerEquipCarID"], 10010) << "the best car it owns";
    EXPECT_EQ(r["settings"]["PlayerFirstSigninTime"], std::to_string(ticks)) << "a due time stays as stored";
}

}  // namespace
