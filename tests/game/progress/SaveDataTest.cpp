// The saved progress: the key names and defaults stored progress depends on, the player-data
// record over its keys and its data node, the money rules, and the first-start time text.

#include <cmath>
#include <limits>
#include <string>
#include <variant>

#include "framework/log/LogCapture.h"
#include "game/progress/PlayerDataSave.h"
#include "game/progress/ProgressKeys.h"
#include "tests/game/progress/ProgressFixture.h"

namespace {

using Korvane::PlayerDataSave;
using Korvane::PlayerMoneyComponent;
using Korvane::ProgressKeys;
using KorvaneTest::ProgressTest;
using Default = std::variant<bool, int, float, std::string_view>;

// Entries are compared by index, so the order of the key list is pinned together with the names,
// default values and family flags.
TEST(ProgressKeys, NamesAndDefaultsAreTheStoredOnes) {
    struct Row {
        std::string_view name;
        Default value;
        // True for a key that stands for a group of stored names, made by appending a number to
        // this one.
        bool family;
    };
    const Row expected[] = {
        {"Setting.GameStageIndex", 0, false},
        {"Setting.GameChapterIndex", 0, false},
        {"Setting.GameMapIndex", 0, false},
        {"PlayerMoney", 0.f, false},
        {"PlayerDataSaveShield", 0, false},
        {"PlayerDataSaveHp", 0, false},
        {"PlayerDataSaveCarId", 10001, false},
        {"PlayerDataSaveWeaponId", 30001, false},
        {"PlayerEquipCarID", 10001, false},
        {"CarIsAlreadyBought", false, true},
        {"PlayerFirstSigninTime", std::string_view("-1"), false},
        {"CurPlayerHpUpLevel", 0, false},
        {"CurPlayerReloadSpeedUpLevel", 0, false},
        {"CurPlayerAtkUpLevel", 0, false},
        {"AlreadtGetReward", 0, true},
        {"First_Play", false, false},
        {"Setting.MusicMuted", false, false},
        {"Setting.SoundMuted", false, false},
        {"Setting.UISoundMuted", false, false},
        {"Setting.MusicVolume", 0.3f, false},
        {"Setting.SoundVolume", 1.f, false},
        {"Setting.UISoundVolume", 1.f, false},
        {"Setting.Language", std::string_view(""), false},
    };
    const auto all = ProgressKeys::All();
    // This must stop the test on a mismatch, because the loop indexes the expected rows by the
    // size of the real list and a longer list would read past the array.
    ASSERT_EQ(all.size(), std::size(expected));
    for (std::size_t i = 0; i < all.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(all[i].name, expected[i].name);
        // Two variants are equal when they hold the same alternative and the same value, so a
        // default of int 0 does not match 0.f or false. A key whose type changed fails here even
        // if its value still looks like zero.
        EXPECT_EQ(all[i].defaultValue, expected[i].value);
        EXPECT_EQ(all[i].family, expected[i].family);
    }
    EXPECT_TRUE(all.back().optional);
    // The number follows the name directly, with no separator: 10002 gives
    // "CarIsAlreadyBought10002".
    EXPECT_EQ(ProgressKeys::CarIsAlreadyBought.Name(10002), "CarIsAlreadyBought10002");
    EXPECT_EQ(ProgressKeys::AlreadtGetReward.Name(7), "AlreadtGetReward7");
}

// Neither record keeps values of its own: what is written through one is read through the other,
// because both go to the same keys in the settings store.
TEST_F(ProgressTest, RecordsShareTheirKeysAndAWrittenZeroStays) {
    PlayerDataSave a;
    PlayerDataSave b;
    // First start: no key exists yet.
    EXPECT_EQ(a.CurCarID(), 10001);
    EXPECT_EQ(a.CurWeaponID(), 30001);
    EXPECT_EQ(a.CurHp(), 0);
    a.SetCurHp(55);
    a.SetCurShield(7);
    a.SetCurCarID(10003);
    EXPECT_EQ(b.CurHp(), 55);
    EXPECT_EQ(b.CurShield(), 7);
    EXPECT_EQ(b.CurCarID(), 10003);
    EXPECT_EQ(settings->GetInt("PlayerDataSaveHp"), 55);

    // Reset writes zeros and leaves the keys in place, so the car id reads 0 afterwards and does
    // not return to 10001.
    b.Reset();
    EXPECT_EQ(a.CurCarID(), 0);  // the key now exists with 0; the default no longer applies
    EXPECT_EQ(a.CurWeaponID(), 0);
    EXPECT_TRUE(settings->HasSetting("PlayerDataSaveCarId"));

    EXPECT_EQ(a.Type(), typeid(PlayerDataSave));
    // The record also works as a type-erased value. It accepts what its own GetValue returned and
    // a shared pointer to another record, and refuses an int.
    EXPECT_TRUE(a.SetValue(a.GetValue()));
    EXPECT_TRUE(a.SetValue(std::make_shared<PlayerDataSave>()));
    EXPECT_FALSE(a.SetValue(std::any(3)));
}

// Reading does not create the record, GetOrAddNode does so once, and StoreInNode replaces it.
// Comparing pointers proves that the very same record comes back and not an equal copy.
TEST_F(ProgressTest, TheDataNodeHoldsOneRecord) {
    EXPECT_EQ(PlayerDataSave::FromNode(nodes), nullptr);
    const auto made = PlayerDataSave::GetOrAddNode(nodes);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(PlayerDataSave::GetOrAddNode(nodes), made);
    const auto next = std::make_shared<PlayerDataSave>();
    EXPECT_TRUE(PlayerDataSave::StoreInNode(nodes, next));
    EXPECT_EQ(PlayerDataSave::FromNode(nodes), next);
    fw::LogCapture log;
    // A null node component is an accepted argument: storing answers false and reading answers
    // null.
    EXPECT_FALSE(PlayerDataSave::StoreInNode(nullptr, next));
    EXPECT_EQ(PlayerDataSave::FromNode(nullptr), nullptr);
}

TEST_F(ProgressTest, MoneyNeverGoesNegativeOrOverflows) {
    // NaN gives false in every ordering comparison, so a plain "less than zero" or "more than the
    // balance" test would let it through.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    enum class Op { Set, Add, Spend };
    struct Case {
        const char* name;
        float start;
        Op op;
        float amount;
        bool ok;
        float balance;
    };
    // Adding past the maximum succeeds and is cut to it, while setting a value above the maximum
    // is refused. A negative spend must be refused because 29 - (-30) would raise the balance to
    // 59. Setting 25 over 25 still counts as a write.
    const Case cases[] = {
        {"set", 10, Op::Set, 25, true, 25},
        {"set the same value", 25, Op::Set, 25, true, 25},
        {"set negative", 25, Op::Set, -1, false, 25},
        {"set not a number", 25, Op::Set, nan, false, 25},
        {"set above the maximum", 25, Op::Set, PlayerMoneyComponent::MaxMoney + 2, false, 25},
        {"add", 25, Op::Add, 5, true, 30},
        {"add past the maximum holds at it", PlayerMoneyComponent::MaxMoney - 1, Op::Add, 100, true,
         PlayerMoneyComponent::MaxMoney},
        {"add infinity", 25, Op::Add, inf, false, 25},
        {"add negative", 25, Op::Add, -5, false, 25},
        {"spend", 30, Op::Spend, 30, true, 0},
        {"spend more than the balance", 29, Op::Spend, 30, false, 29},
        {"spend negative", 29, Op::Spend, -30, false, 29},
        {"spend not a number", 29, Op::Spend, nan, false, 29},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fw::LogCapture log;
        ASSERT_TRUE(money->SetPlayerMoney(c.start));
        // Setting the start balance broadcasts too, so the count is taken after it and the check
        // below sees the tested operation alone.
        const int before = broadcasts;
        bool ok = false;
        switch (c.op) {
            case Op::Set: ok = money->SetPlayerMoney(c.amount); break;
            case Op::Add: ok = money->AddMoney(c.amount); break;
            case Op::Spend: ok = money->TrySpend(c.amount); break;
        }
        EXPECT_EQ(ok, c.ok);
        EXPECT_EQ(money->PlayerMoney(), c.balance);
        EXPECT_EQ(broadcasts - before, c.ok ? 1 : 0);  // every write broadcasts, a refusal does not
        if (!c.ok) {
            EXPECT_FALSE(log.Lines().empty());  // and a refusal says so
        }
    }
}

// The values go straight into the store, past the checks in the money setter. The getter must
// repair them: -40 and NaN read as 0, and 1e30 reads as the maximum.
TEST_F(ProgressTest, ADamagedBalanceReadsAsTheNearestValidOne) {
    fw::LogCapture log;
    for (auto [stored, read] : {std::pair{-40.f, 0.f}, std::pair{std::nanf(""), 0.f}, std::pair{1e30f, PlayerMoneyComponent::MaxMoney}}) {
        settings->SetFloat("PlayerMoney", stored);
        EXPECT_EQ(money->PlayerMoney(), read);
    }
    // The last loop pass left a huge value, so the negative one is stored again. It reads as 0,
    // which does not cover a price of 1.
    settings->SetFloat("PlayerMoney", -40.f);
    EXPECT_FALSE(money->CanAfford(1));
}

TEST_F(ProgressTest, FirstSigninTimeText) {
    fw::LogCapture log;
    // This has to run before the loop stores the key; with no key the default text "-1" gives -1.
    EXPECT_EQ(ProgressKeys::FirstSigninTicks(settings), -1);
    // Text that is not a complete 64-bit number gives 0, which keeps it apart from the -1 of a
    // first start. "12x" is not cut down to 12, and the twenty nines exceed the int64 maximum,
    // which has 19 digits.
    for (auto [text, ticks] : {std::pair{"638000000000000000", int64_t{638000000000000000}}, std::pair{"-1", int64_t{-1}},
                               std::pair{"12x", int64_t{0}}, std::pair{"", int64_t{0}},
                               std::pair{"99999999999999999999", int64_t{0}}}) {
        settings->SetString("PlayerFirstSigninTime", text);
        EXPECT_EQ(ProgressKeys::FirstSigninTicks(settings), ticks) << text;
    }
}

}  // namespace
