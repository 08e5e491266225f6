// The stage-end rules: one row per result and stage, with what each writes to the indices, the
// car record and the reward counts, and in which order.

#include <string>
#include <vector>

#include "framework/log/LogCapture.h"
#include "game/progress/GameProgress.h"
#include "game/progress/PlayerDataSave.h"
#include "tests/game/progress/ProgressFixture.h"

namespace {

using Korvane::GameProgress;
using Korvane::PlayerDataSave;
using KorvaneTest::ProgressTest;
using Car = GameProgress::CarState;
using Row = GameProgress::Row;

constexpr Car kLive{12, 80, 10004, 30002};
constexpr Car kResetEquipped{0, 0, 10005, 30005};  // equipped car 10005 carries weapon 30005

class StageEnd : public ProgressTest {
protected:
    GameProgress::Context Context(bool withCar = true) {
        GameProgress::Context context;
        if (withCar) context.liveCar = kLive;
        context.weaponOfCar = [](int carId) { return carId == 10005 ? 30005 : 0; };
        context.resetRewardCounts = [this] { calls.push_back("reset"); };
        context.saveRewardCounts = [this] { calls.push_back("save"); };
        return context;
    }
    Car Record() const {
        const auto r = PlayerDataSave::FromNode(nodes);
        return r ? Car{r->CurShield(), r->CurHp(), r->CurCarID(), r->CurWeaponID()} : Car{-1, -1, -1, -1};
    }
    std::vector<std::string> calls;
};

TEST_F(StageEnd, EachResultWritesItsRow) {
    struct Case {
        const char* result;
        int m, s, c;        // stored before
        int em, es, ec;     // stored after
        Row row;
        bool bossEnd;
        Car record;         // {-1...}: not written
        std::vector<std::string> calls;
    };
    const Car none{-1, -1, -1, -1};
    const Case cases[] = {
        {"GameSuccess", 2, 0, 2, 2, 1, 2, Row::StageWon, false, kLive, {"save"}},
        {"GameSuccess", 2, 7, 2, 2, 8, 2, Row::StageWon, false, kLive, {"save"}},
        {"GameSuccess", 2, 8, 2, 3, 0, 3, Row::ChapterWon, true, kResetEquipped, {"reset", "save"}},
        {"GameFail", 1, 5, 1, 1, 0, 1, Row::Failed, false, kResetEquipped, {"reset", "save"}},
        {"GameFail", 0, 0, 0, 0, 0, 0, Row::Failed, false, kResetEquipped, {"reset", "save"}},
        {"GameReturn", 1, 5, 1, 1, 5, 1, Row::Unchanged, false, none, {"save"}},
        {"Nonsense", 1, 5, 1, 1, 5, 1, Row::Unchanged, false, none, {"save"}},
        // A damaged store: out-of-range indices read as the nearest valid one.
        {"GameSuccess", -3, 40, -1, 1, 0, 1, Row::ChapterWon, true, kResetEquipped, {"reset", "save"}},
        {"GameSuccess", 2147483647, 8, 2147483647, 2147483647, 0, 2147483647, Row::ChapterWon, true, kResetEquipped,
         {"reset", "save"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.result) + " at stage " + std::to_string(c.s));
        fw::LogCapture log;
        settings->RemoveAllSettings();
        nodes->Clear();
        calls.clear();
        settings->SetInt("PlayerEquipCarID", 10005);
        settings->SetInt("Setting.GameMapIndex", c.m);
        settings->SetInt("Setting.GameStageIndex", c.s);
        settings->SetInt("Setting.GameChapterIndex", c.c);

        const GameProgress::Outcome out = GameProgress::SaveGameProgress(c.result, Context());
        EXPECT_EQ(out.row, c.row);
        EXPECT_EQ(out.openBossEnd, c.bossEnd);
        EXPECT_EQ(out.carWritten, !(c.record == none));
        EXPECT_EQ(settings->GetInt("Setting.GameMapIndex", -9), c.em);
        EXPECT_EQ(settings->GetInt("Setting.GameStageIndex", -9), c.es);
        EXPECT_EQ(settings->GetInt("Setting.GameChapterIndex", -9), c.ec);
        EXPECT_EQ(Record(), c.record);
        EXPECT_EQ(calls, c.calls);
    }
}

TEST_F(StageEnd, FirstStartAndMissingPartsStaySafe) {
    fw::LogCapture log;
    // No key at all: stage 0 won leads to stage 1, and the chapter and map keys now exist.
    auto out = GameProgress::SaveGameProgress("GameSuccess", Context());
    EXPECT_EQ(out.row, Row::StageWon);
    EXPECT_EQ(settings->GetInt("Setting.GameStageIndex"), 1);
    EXPECT_TRUE(settings->HasSetting("Setting.GameChapterIndex"));
    EXPECT_TRUE(settings->HasSetting("Setting.GameMapIndex"));

    // A win without a live car keeps the old record instead of failing on it.
    auto old = std::make_shared<PlayerDataSave>();
    ASSERT_TRUE(PlayerDataSave::StoreInNode(nodes, old));
    old->SetCurHp(33);
    out = GameProgress::SaveGameProgress("GameSuccess", Context(false));
    EXPECT_FALSE(out.carWritten);
    EXPECT_EQ(PlayerDataSave::FromNode(nodes), old);
    EXPECT_EQ(old->CurHp(), 33);
    EXPECT_EQ(settings->GetInt("Setting.GameStageIndex"), 2);

    // A failure with no car shop and no reward component: the equipped car (default 10001)
    // with weapon 0, and no call into what is missing.
    out = GameProgress::SaveGameProgress("GameFail", GameProgress::Context{});
    EXPECT_TRUE(out.carWritten);
    EXPECT_EQ(Record(), (Car{0, 0, 10001, 0}));
}

}  // namespace
