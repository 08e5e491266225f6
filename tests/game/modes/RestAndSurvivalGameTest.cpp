/*
 * Runs the two modes beside the normal fight, each from Initialize to Shutdown. The rest stop
 * turns a saved record and stage index into a car, a set of windows and, on the Continue click,
 * the next stage. The survival arena is watched through the entity show event, from which the test
 * gathers the soldiers in the order they appear. Records, table rows and the event subscription
 * all have to be in place before Initialize.
 */
#include <gtest/gtest.h>

#include <memory>

#include "game/progress/PlayerDataSave.h"
#include "game/progress/ProgressKeys.h"
#include "game/data/DREntity.h"
#include "framework/event/ShowEntitySuccessEventArgs.h"
#include "game/modes/SurvivalGame.h"
#include "game/units/EnemyPerson.h"
#include "tests/game/modes/ModeFixture.h"

namespace KorvaneTest {

namespace {

using RestAndSurvival = ModeTest;

TEST_F(RestAndSurvival, ARestStopShowsTheSavedCarOffersTheRestChoiceAndAdvancesOnContinue) {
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
    // The car settles on the ground, so its height may differ a little from the exact origin.
    EXPECT_LT(car->GetTransform().GetPosition().Magnitude(), 1.5f) << "at the origin (grounded)";
    EXPECT_EQ(rest->opened, (std::vector<std::string>{"UIChoose true", "UIDollar", "UIChapter 0"}));
    EXPECT_FALSE(rest->GameBegin()) << "a rest stop never begins; nothing ticks it";

    rest->OnClickUIChooseContinue();
    EXPECT_TRUE(rest->GameOver());
    EXPECT_EQ(Settings::Get(settings, ProgressKeys::GameStageIndex), 4);
    EXPECT_EQ(PlayerDataSave::FromNode(nodes)->CurHp(), 57) << "the car state carries on";
    rest->Shutdown();
}

TEST_F(RestAndSurvival, TheSurvivalArenaShowsItsTestGroupOnceTheCarIsOut) {
    std::vector<eng::Vector3> soldiers;
    // Subscribed before Initialize so that no soldier is missed. The cast drops the cars, and the
    // order of arrival becomes the index used in the grid checks.
    GameEntry::Event()->Subscribe(fw::ShowEntitySuccessEventArgs::EventId,
                      fw::EventHandler([&](eng::Object*, const fw::EventArgs& e) {
                          const auto& shown = static_cast<const fw::ShowEntitySuccessEventArgs&>(e);
                          if (auto* soldier = dynamic_cast<const EnemyPerson*>(shown.logic.Get())) {
                              EXPECT_EQ(soldier->GetPersonData()->TypeId(), 60000);
                              soldiers.push_back(soldier->GetTransform().GetPosition());
                          }
                      }));
    std::string error;
    auto* entityTable = GameEntry::DataTable()->GetDataTable<DREntity>();
    // Entity types 10000 and 60000 need rows here before the arena shows anything of those types.
    ASSERT_TRUE(entityTable->AddDataRow("\t10000\tc\tBox", {}, error)) << error;
    ASSERT_TRUE(entityTable->AddDataRow("\t60000\tsoldier\tRing", {}, error)) << error;
    auto survival = std::make_unique<Recorded<SurvivalGame>>();
    survival->Initialize();
    Step(3);
    ASSERT_NE(survival->MainPlayer(), nullptr);
    ASSERT_EQ(soldiers.size(), 10u);
    // Index 4 gives 4 / 3 * 10 = 13.33; whole-number division would put the soldier at 10.
    EXPECT_NEAR(soldiers[4].x, 4.f / 3.f * 10.f, 1e-4f) << "the grid divides in floating point";
    EXPECT_EQ(soldiers[4].z, 10.f);
    EXPECT_EQ(soldiers[9].z, 0.f);
    // The ten soldiers do not enter this count.
    EXPECT_EQ(survival->EnemyCount(), 1) << "and one enemy car";
    survival->Shutdown();
}

}  // namespace

}  // namespace KorvaneTest
