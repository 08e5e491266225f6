/*
 * Takes one rest stop from its start to the Continue click. The saved record and the stage index
 * go in before Initialize, because the car is shown with the record's HP; the opened windows, the
 * new stage index and the unchanged record are then checked.
 */
#include <gtest/gtest.h>

#include <memory>

#include "game/progress/PlayerDataSave.h"
#include "game/progress/ProgressKeys.h"
#include "tests/game/modes/ModeFixture.h"

namespace KorvaneTest {

namespace {

using ModeTestRest = ModeTest;

TEST_F(ModeTestRest, ARestStopShowsTheSavedCarOffersTheRestChoiceAndAdvancesOnContinue) {
    auto record = std::make_shared<PlayerDataSave>();
    record->SetCurHp(57);
    ASSERT_TRUE(PlayerDataSave::StoreInNode(nodes, record));
    Settings::Set(settings, ProgressKeys::GameStageIndex, 3);
    auto rest = std::make_unique<Recorded<RestGame>>();
    rest->Initialize();
    Step(2);
    PlayerChariot* car = rest->MainPlayer();
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->GetPlayerData()->HP(), 57);
    EXPECT_LT(car->GetTransform().GetPosition().Magnitude(), 1.5f) << "at the origin (grounded)";
    // The order matters as well: the choice comes first, then the money, then the chapter display.
    EXPECT_EQ(rest->opened, (std::vector<std::string>{"UIChoose true", "UIDollar", "UIChapter 0"}));
    EXPECT_FALSE(rest->GameBegin()) << "a rest stop never begins; nothing ticks it";

    rest->OnClickUIChooseContinue();
    EXPECT_TRUE(rest->GameOver());
    // Continue moves stage 3 to 4, just as a won stage would.
    EXPECT_EQ(Settings::Get(settings, ProgressKeys::GameStageIndex), 4);
    EXPECT_EQ(PlayerDataSave::FromNode(nodes)->CurHp(), 57) << "the car state carries on";
    rest->Shutdown();
}

}  // namespace

}  // namespace KorvaneTest
