/*
 * Plays adventure stages in a test world and checks what they leave behind: windows opened and
 * closed, events traced, saved progress and the car's stored state. A test builds a producer from
 * batches of spawns, listens to its requests, stores the stage index and initializes the mode,
 * then presses window buttons and steps the world until the stage ends. That order matters: a
 * listener added late misses the first requests, and the mode has to find its stage index in the
 * settings. The recorded mode keeps window and event names in lists, and the request ids let the
 * helpers find the enemy cars to kill.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "framework/log/LogCapture.h"
#include "game/data/AssetUtility.h"
#include "game/data/DRChariot.h"
#include "game/data/DREntity.h"
#include "game/units/Weapon.h"
#include "game/progress/PlayerDataSave.h"
#include "game/units/EnemyPerson.h"
#include "engine/physics/BoxCollider.h"
#include "game/level/ExitDoor.h"
#include "game/level/HideByBoundary.h"
#include "game/level/Polyline.h"
#include "game/units/Key.h"
#include "game/progress/ProgressKeys.h"
#include "tests/game/modes/ModeFixture.h"

namespace KorvaneTest {

namespace {

using Adventure = Recorded<AdventureGame>;

// Owns the mode under test. A test that needs a second stage run replaces `adventure` with a new
// object, which also starts with empty window and event lists.
class AdventureTest : public ModeTest {
protected:
    // A derived destructor runs before those of its bases, so the mode goes while the fixture's
    // world and settings still exist.
    ~AdventureTest() override { adventure.reset(); }

    // Starts the given stage. The producer, and a door or boundary if the test has one, must exist
    // before this call. The assertion leaves this helper alone on failure, so the calling test
    // would run on without a car.
    void Begin(int stage) {
        Settings::Set(settings, ProgressKeys::GameStageIndex, stage);
        adventure->Initialize();
        Step(2);
        ASSERT_NE(adventure->MainPlayer(), nullptr);
    }
    /// Steps until `window` has been opened, for at most five seconds.
    bool StepUntilOpened(const std::string& window) {
        // The check comes before the step, so a window that is already open costs no time. 250
        // steps make up the five seconds, which puts one step at 0.02 s. The whole entry is
        // compared, so an argument belongs to the name: "UIChoose false" is not matched by
        // "UIChoose".
        for (int i = 0; i < 250 && !adventure->Opened(window); ++i) Step();
        return adventure->Opened(window);
    }
    /// Kills every living enemy car and steps until the dead are hidden (a wreck may linger).
    void KillAllEnemies() {
        // EnemyCars returns a list of its own, so a death cannot disturb this loop. It is filled
        // from the watched requests: without WatchSpawns it is empty and nothing is killed.
        for (EnemyChariot* car : EnemyCars()) Kill(*car);
        // Waits on AnyEnemyShown, which still counts wrecks, where EnemyCars would be empty as
        // soon as the cars are dead. The limit is 500 steps, or 10 s.
        for (int i = 0; i < 500 && AnyEnemyShown(); ++i) Step();
        Step(2);
    }

    std::unique_ptr<Adventure> adventure = std::make_unique<Adventure>();
};

TEST_F(AdventureTest, AChaptersFirstStageRunsFromTheLaunchWindowToTheNextStage) {
    // Both cars are recorded, so both must die for the win. The second is born 0.1 s after the
    // first, which the ten steps (0.2 s) further down cover.
    EntityProducer* producer = MakeProducer({{{10101, 0.f, true}, {10101, 0.1f, true}}});
    WatchSpawns(*producer);
    Begin(0);
    // The whole list is compared, so the order of opening counts and an extra window fails the
    // test.
    EXPECT_EQ(adventure->opened,
              (std::vector<std::string>{"UILaunch", "UIChapter 0", "UIDollar", "UIEnemyCount"}));
    PlayerChariot* car = adventure->MainPlayer();
    EXPECT_NEAR(car->GetTransform().GetPosition().z, kStart.z, 1e-3f) << "the car stands at the phase location";
    EXPECT_EQ(car->GetPlayerData()->HP(), car->GetPlayerData()->MaxHP()) << "a stored HP of 0 is a full car";

    Step(10);
    EXPECT_EQ(EnemyCars().size(), 2u) << "the first batch runs while the windows are up";
    EXPECT_TRUE(activated.empty()) << "without AI until the stage begins";

    adventure->OnClickUILunchStart();
    ASSERT_TRUE(StepUntilOpened("UIChoose false")) << "camera step 1 leads into the reward choice";
    adventure->OnClickUIChooseContinue();
    ASSERT_TRUE(StepUntilOpened("UIPreStart")) << "camera step 2 leads into the pre-start window";
    EXPECT_FALSE(adventure->GameBegin());

    adventure->OnClickUIPreStartContinue();
    EXPECT_TRUE(adventure->GameBegin());
    // Compared as a whole list too: up to the begin of the stage nothing but the chapter window
    // has been closed.
    EXPECT_EQ(adventure->closed, std::vector<std::string>{"UIChapter"});
    EXPECT_EQ(adventure->traced, std::vector<std::string>{"AC_StageEnter"});
    EXPECT_EQ(activated.size(), 2u);

    Kill(*EnemyCars().front());
    // A dead car drops out of EnemyCars while its wreck may still be shown, so the loop ends at
    // the death itself. The 200 steps after it give the mode 4 s in which it could wrongly declare
    // the win.
    for (int i = 0; i < 500 && EnemyCars().size() == 2; ++i) Step();
    Step(200);
    EXPECT_FALSE(adventure->GameOver()) << "one recorded enemy is still alive";
    KillAllEnemies();
    EXPECT_TRUE(adventure->GameOver());
    EXPECT_EQ(adventure->traced, (std::vector<std::string>{"AC_StageEnter", "AC_stagepass"}));
    EXPECT_EQ(Settings::Get(settings, ProgressKeys::GameStageIndex), 1);
    // Read back from the settings nodes rather than from the mode, so this sees what the next
    // stage would load.
    auto record = PlayerDataSave::FromNode(nodes);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->CurHp(), car->GetPlayerData()->HP()) << "the car's state carries into the next stage";
}

// Stage 3 opens its pre-start window during Initialize, so the button can be pressed at once,
// without waiting for the camera steps that stage 0 goes through.
TEST_F(AdventureTest, ALaterStageOpensThePreStartWindowAndNoRewardChoice) {
    MakeProducer({{{10101, 0.f, true}}});
    Begin(3);
    EXPECT_EQ(adventure->opened,
              (std::vector<std::string>{"UIPreStart", "UIChapter 0", "UIDollar", "UIEnemyCount"}));
    adventure->OnClickUIPreStartContinue();
    adventure->OnClickUIPreStartContinue();
    EXPECT_EQ(adventure->traced, std::vector<std::string>{"AC_StageEnter"}) << "a second press sends nothing";
}

TEST_F(AdventureTest, EveryBatchOfTheProducerIsPlayedBeforeTheStageIsWon) {
    // The unrecorded 85000 is no enemy car: EnemyCars leaves it out, KillAllEnemies does not touch
    // it, and it must not hold up the win.
    EntityProducer* producer = MakeProducer({{{10101, 0.f, true}}, {{10101, 0.f, true}, {85000, 0.f, false}}});
    WatchSpawns(*producer);
    Begin(2);
    adventure->OnClickUIPreStartContinue();
    Step(5);
    ASSERT_EQ(EnemyCars().size(), 1u);
    KillAllEnemies();
    EXPECT_FALSE(adventure->GameOver()) << "the second wave is still to come";
    Step(5);
    EXPECT_EQ(EnemyCars().size(), 1u) << "the second batch started at once";
    // One activation from each wave's car makes two; 85000 adds none.
    EXPECT_EQ(activated.size(), 2u) << "a wave shown during play gets its AI at once";
    KillAllEnemies();
    EXPECT_TRUE(adventure->GameOver());
    EXPECT_EQ(Settings::Get(settings, ProgressKeys::GameStageIndex), 3);
}

TEST_F(AdventureTest, ALaterPhaseIsPlayedToo) {
    EntityProducer* producer = MakeProducer({{{10101, 0.f, true}}});
    // A second phase of one batch, laid out the same way.
    EntityProducer* second = MakeProducer({{{10101, 0.f, true}}});
    // The phase moves over to the first producer's list. Clearing the second list leaves a single
    // producer that refers to it, so the phase cannot be run twice.
    producer->phases.push_back(second->phases.front());
    second->phases.clear();
    WatchSpawns(*producer);
    Begin(2);
    adventure->OnClickUIPreStartContinue();
    Step(5);
    KillAllEnemies();
    EXPECT_FALSE(adventure->GameOver());
    Step(5);
    ASSERT_EQ(EnemyCars().size(), 1u) << "the next phase's wave";
    KillAllEnemies();
    EXPECT_TRUE(adventure->GameOver());
}

TEST_F(AdventureTest, AWaveClearedBeforeTheStartEndsTheStageOnlyOnceItBegins) {
    MakeProducer({{}});  // an empty batch ends on its first tick
    Begin(1);
    Step(10);
    EXPECT_FALSE(adventure->GameOver()) << "no win while the pre-start window is up";
    adventure->OnClickUIPreStartContinue();
    // No step runs between the press and this check, so beginning the stage must itself notice
    // that the waves are already done.
    EXPECT_TRUE(adventure->GameOver());
    EXPECT_EQ(Settings::Get(settings, ProgressKeys::GameStageIndex), 2);
}

// Sends six ids through one batch and looks at what each request became. The requests arrive in
// marker order, so index 0 of `shownEnemies` is 65001, index 1 is 10101, and so on to index 5 for
// 20000.
TEST_F(AdventureTest, SpawnRequestsBecomeTheKindTheirIdRangeNames) {
    std::string error;
    auto* entityTable = GameEntry::DataTable()->GetDataTable<DREntity>();
    // These three ids get their rows here, before the stage starts and asks for them.
    ASSERT_TRUE(entityTable->AddDataRow("\t65001\tsoldier\tRing", {}, error)) << error;
    ASSERT_TRUE(entityTable->AddDataRow("\t90001\tkey\tRing", {}, error)) << error;
    ASSERT_TRUE(entityTable->AddDataRow("\t90002\tkey\tRing", {}, error)) << error;
    EntityProducer* producer = MakeProducer({{{65001, 0.f, false},
                                              {10101, 0.f, false},
                                              {90001, 0.f, false},
                                              {90002, 0.f, false},
                                              {70000, 0.f, false},
                                              {20000, 0.f, false}}});
    WatchSpawns(*producer);
    // The car's marker carries a route below it; the car walks it.
    ProduceBatch* batch = producer->phases.front().Get()->batchs.front().Get();
    // Markers are children of the batch in the order of the spawn list, so child 1 belongs to
    // 10101, the second entry. The route has to hang there before Begin, as the car is given its
    // path when it is requested.
    eng::GameObject* carMarker = batch->GetGameObject().GetChildObject(1);
    auto* route = eng::GameObject::Create("Route", &carMarker->GetTransform())->AddComponent<Polyline>();
    Begin(1);
    Step(10);
    // Requests are counted, not entities: ids that make nothing still take a place in the list,
    // which keeps the indexes below in line.
    ASSERT_EQ(shownEnemies.size(), 6u);
    const auto* car = dynamic_cast<EnemyChariot*>(EntityExtension::GetGameEntity(shownEnemies[1]));
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(static_cast<const ChariotData*>(car->GetData())->Path.Get(), route);
    const auto* soldier = dynamic_cast<EnemyPerson*>(EntityExtension::GetGameEntity(shownEnemies[0]));
    ASSERT_NE(soldier, nullptr) << "65001: an enemy soldier";
    EXPECT_EQ(soldier->GetPersonData()->TypeId(), 65001);
    // The soldier is an enemy too but is left out of this count, which covers cars.
    EXPECT_EQ(adventure->EnemyCount(), 1) << "one enemy car; 70000 and 20000 make nothing";
    const auto* anyKey = dynamic_cast<Key*>(EntityExtension::GetGameEntity(shownEnemies[2]));
    const auto* ownKey = dynamic_cast<Key*>(EntityExtension::GetGameEntity(shownEnemies[3]));
    ASSERT_TRUE(anyKey && ownKey);
    EXPECT_TRUE(anyKey->Data()->canPickUpByEnemy) << "90001: enemies may carry it";
    EXPECT_FALSE(ownKey->Data()->canPickUpByEnemy);
    EXPECT_EQ(ownKey->Data()->keyStats, KeyStats::OnMap);
    // Index 4 is the request for 70000; its id was handed out but no entity stands behind it.
    EXPECT_EQ(EntityExtension::GetGameEntity(shownEnemies[4]), nullptr);
}

// The fight's units, their weapons and bullets wait idle in their pools while the pre-start
// window is up, later waves too; the spawns reuse them, so the fight instantiates nothing.
TEST_F(AdventureTest, TheStagesUnitsWaitInTheirPoolsBeforeTheFight) {
    // One car in the first batch and two in the second give the three instances expected below.
    // None is recorded, so the second batch follows without a kill and all three cars end up on
    // the map together.
    EntityProducer* producer = MakeProducer({{{10101, 0.f, false}}, {{10101, 0.5f, false}, {10101, 0.5f, false}}});
    WatchSpawns(*producer);
    fw::DataTableComponent* tables = GameEntry::DataTable();
    const DRChariot* car = tables->GetDataTable<DRChariot>()->GetDataRow(10101);
    ASSERT_NE(car, nullptr);
    // Counts a group's instances of one asset and logic type, idle or in use, so the number stays
    // at 3 when spawns take cars from the pool. A type without an entity row gives -1, which
    // cannot be mistaken for an empty pool.
    const auto instances = [&](const char* group, int typeId, const std::type_info& logic) {
        const DREntity* row = tables->GetDataTable<DREntity>()->GetDataRow(typeId);
        return row ? GameEntry::Entity()->GetEntityGroup(group)->InstanceCountOf(
                         AssetUtility::GetEntityAsset(row->AssetName()), logic)
                   : -1;
    };
    Begin(1);
    EXPECT_EQ(instances("Chariot", 10101, typeid(EnemyChariot)), 3) << "every wave's cars";
    EXPECT_EQ(instances("Weapon", car->WeaponId(), typeid(Weapon)), 3);

    adventure->GameBegin();
    // Leaves as soon as the third car is there; the limit of 120 steps is 2.4 s, well beyond the
    // 0.5 s birth time of the second batch.
    for (int i = 0; i < 120 && adventure->EnemyCount() < 3; ++i) Step();
    ASSERT_EQ(adventure->EnemyCount(), 3);
    EXPECT_EQ(instances("Chariot", 10101, typeid(EnemyChariot)), 3) << "the spawns took the waiting cars";
    EXPECT_EQ(instances("Weapon", car->WeaponId(), typeid(Weapon)), 3);
}

// One row of the table below: the stage to start, the way it ends, and what must then be stored,
// called and traced.
struct EndCase {
    const char* name;
    int stage;
    const char* ending;  // "win", "fail" or "video"
    // Stored indexes after the ending. Each row starts from chapter 2 and map 3, so 3 and 4 mean
    // that both moved on.
    int expectStage, expectChapter, expectMap;
    const char* car;  // the car record afterwards: "live", "reset" or "kept"
    // The complete list of reward calls in order; a missing, extra or swapped call fails the row.
    std::vector<std::string> rewardCalls;
    std::vector<std::string> traced;
    // Whether the ending opens the boss-end window. If so, the stage is over only after that
    // window's button is pressed.
    bool bossEnd;
};

// Each row ends a stage, saves the store to disk and reads the keys back from a second store.
TEST_F(AdventureTest, TheStageEndsWriteTheSavedProgress) {
    // Start and result can be read off a row: winning stage 5 stores stage 6 in the same chapter,
    // winning stage 8 goes back to stage 0 of chapter 3 on map 4, and giving up in stage 6 returns
    // to stage 0 with chapter and map unchanged.
    const EndCase cases[] = {
        {"a won stage advances with the live car", 5, "win", 6, 2, 3, "live", {"save rewards"},
         {"AC_StageEnter", "AC_stagepass"}, false},
        {"the won boss stage opens the boss-end window and the next map", 8, "win", 0, 3, 4, "reset",
         {"reset rewards", "save rewards"}, {"AC_StageEnter", "AC_killboss"}, true},
        {"a lost car given up restarts the chapter", 6, "fail", 0, 2, 3, "reset", {"reset rewards", "save rewards"},
         {"AC_StageEnter", "AC_playerdead"}, false},
        {"a lost car replayed by video keeps the stage and the record", 6, "video", 6, 2, 3, "kept",
         {"save rewards"}, {"AC_StageEnter", "AC_playerdead"}, false},
    };
    // The process id in the name keeps test processes that run side by side out of each other's
    // directory.
    const std::filesystem::path dir =
        std::filesystem::path(testing::TempDir()) / ("korvane-stage-ends-" + std::to_string(::getpid()));
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Files of the previous row go first, so a value read back at the end was written by this
        // row.
        std::filesystem::remove_all(dir);
        settings->Open(dir);
        adventure = std::make_unique<Adventure>();
        // The call list belongs to the fixture and outlives the mode, so unlike the window lists
        // it has to be emptied by hand.
        calls.clear();
        Settings::Set(settings, ProgressKeys::GameChapterIndex, 2);
        Settings::Set(settings, ProgressKeys::GameMapIndex, 3);
        // The equipped car 10002 differs from the record's 10003 on purpose: the car id read back
        // tells a reset record from one that was carried on or kept.
        Settings::Set(settings, ProgressKeys::PlayerEquipCarID, 10002);
        auto before = std::make_shared<PlayerDataSave>();
        before->SetCurHp(77);
        before->SetCurShield(4);
        before->SetCurCarID(10003);
        before->SetCurWeaponID(30003);
        ASSERT_TRUE(PlayerDataSave::StoreInNode(nodes, before));
        EntityProducer* producer = MakeProducer({{{10101, 0.f, true}}});
        WatchSpawns(*producer);
        Begin(c.stage);
        adventure->OnClickUIPreStartContinue();
        Step(3);
        PlayerChariot* car = adventure->MainPlayer();
        // The car starts with the stored 77 HP. The hit moves it off that value, so that "live"
        // and "kept" can be told apart; the two assertions below make sure it did and that the car
        // survived.
        car->ApplyDamage(nullptr, 20.f, DamageType::piercingDamage, 0, 0);
        const int liveHp = car->GetPlayerData()->HP();
        ASSERT_GT(liveHp, 0);
        ASSERT_NE(liveHp, 77);
        const std::string ending = c.ending;
        if (ending == "win") {
            KillAllEnemies();
        } else {
            Kill(*car);
            Step(2);
            adventure->Update(0.02f, 0.02f);
            EXPECT_TRUE(adventure->Opened("UIFailed"));
            EXPECT_TRUE(adventure->Opened("UIChapter 1"));
            EXPECT_FALSE(adventure->GameOver()) << "the failure window ends the stage";
            // "GameFail" gives the stage up, while "GameReturn" stands for the replay after a
            // video. Both rows share the steps up to here, so this argument alone decides what is
            // stored.
            adventure->QuitGame(ending == "fail" ? "GameFail" : "GameReturn");
        }
        EXPECT_EQ(adventure->traced, c.traced);
        EXPECT_NE(std::find(adventure->closed.begin(), adventure->closed.end(), "UIEnemyCount"), adventure->closed.end())
            << "the fight's enemy count closes with every ending";
        EXPECT_EQ(calls, c.rewardCalls);
        EXPECT_EQ(adventure->Opened("UIBossEnd"), c.bossEnd);
        // After a boss win the stage is still running here and ends with the button press on the
        // next line; the other endings are over already.
        EXPECT_EQ(adventure->GameOver(), !c.bossEnd);
        if (c.bossEnd) adventure->OnClickBossEndUI();
        EXPECT_TRUE(adventure->GameOver());

        ASSERT_TRUE(settings->Save());
        // A second store on the same directory sees what reached the disk, whereas `settings`
        // would answer from the values it holds in memory.
        auto* stored = eng::GameObject::Create("Stored")->AddComponent<fw::SettingComponent>();
        stored->Open(dir);
        EXPECT_EQ(Settings::Get(stored, ProgressKeys::GameStageIndex), c.expectStage);
        EXPECT_EQ(Settings::Get(stored, ProgressKeys::GameChapterIndex), c.expectChapter);
        EXPECT_EQ(Settings::Get(stored, ProgressKeys::GameMapIndex), c.expectMap);
        const std::string kind = c.car;
        const int hp = Settings::Get(stored, ProgressKeys::PlayerDataSaveHp);
        const int carId = Settings::Get(stored, ProgressKeys::PlayerDataSaveCarId);
        const int weaponId = Settings::Get(stored, ProgressKeys::PlayerDataSaveWeaponId);
        if (kind == "live") {
            EXPECT_EQ(hp, liveHp);
            EXPECT_EQ(carId, 10003);
            EXPECT_EQ(weaponId, 30003);
        } else if (kind == "reset") {
            // A stored HP of 0 means a full car at the next start. Car and weapon come from the
            // equipped 10002, not from the record's 10003 and 30003.
            EXPECT_EQ(hp, 0);
            EXPECT_EQ(Settings::Get(stored, ProgressKeys::PlayerDataSaveShield), 0);
            EXPECT_EQ(carId, 10002) << "the garage's car";
            EXPECT_EQ(weaponId, 30002);
        } else {
            // The values written before the stage, untouched by the hit and the death, so the
            // replay starts as this stage did.
            EXPECT_EQ(hp, 77);
            EXPECT_EQ(Settings::Get(stored, ProgressKeys::PlayerDataSaveShield), 4);
            EXPECT_EQ(carId, 10003);
        }
        eng::Object::Destroy(&stored->GetGameObject());
        // The mode shuts down before its producer is destroyed, and the producer goes before the
        // next row builds its own, so two never stand in the world together. The steps let the
        // removals finish.
        adventure->Shutdown();
        eng::Object::Destroy(&producer->GetGameObject());
        Step(5);
    }
    // The store lets go of the directory before it is deleted.
    settings->UseMemory();
    std::filesystem::remove_all(dir);
}

// Follows one car through two stage starts, two upgrades and a swap. Each part builds on the HP
// and levels that the part before it left.
TEST_F(AdventureTest, TheCarStartsWithTheStoredStateAndTakesUpgradesAndTheGaragesCar) {
    // Car 10001 (500 HP) with 21 HP levels (+10.5 %) and 10 attack levels (+10 %) bought.
    upgrades->SetCurPlayerHpUpLevel(21);
    upgrades->SetCurPlayerAtkUpLevel(10);
    MakeProducer({{{10101, 0.f, true}}});
    Begin(4);
    PlayerChariotData* data = adventure->MainPlayer()->GetPlayerData();
    // 500 * 1.105 is 552.5, and the fraction is dropped.
    EXPECT_EQ(data->MaxHP(), 552);
    EXPECT_EQ(data->HP(), 552) << "no carried-over HP: a full car of the upgraded maximum";
    EXPECT_FLOAT_EQ(data->ExtraAttackUp, 0.1f);
    adventure->Shutdown();
    Step(2);

    // Written between the two runs, so that the second Initialize finds it and the car starts with
    // 57 HP instead of full.
    auto record = std::make_shared<PlayerDataSave>();
    record->SetCurHp(57);
    record->SetCurShield(3);
    ASSERT_TRUE(PlayerDataSave::StoreInNode(nodes, record));
    adventure = std::make_unique<Adventure>();
    Begin(4);
    data = adventure->MainPlayer()->GetPlayerData();
    EXPECT_EQ(data->HP(), 57);
    EXPECT_EQ(data->CurShield(), 3);

    // HP levels bought up to 79 (+39.5 %): the maximum grows and one step (0.5 % of it) heals.
    upgrades->SetCurPlayerHpUpLevel(79);
    // The new level takes effect on the running car through this message. Its flag marks an HP
    // upgrade: true heals, false takes over the factors alone.
    DataCenter::Instance().Broadcast(DataMessageNames::ON_UPCOST_CHANGED, {DataValue(true)});
    // 500 * 1.395 is 697.5, cut to 697. The heal is 0.5 % of that, about 3.49, cut to 3, so 57
    // becomes 60.
    EXPECT_EQ(data->MaxHP(), 697);
    EXPECT_EQ(data->HP(), 60);
    // The heal goes into the stored record at once, not just at the end of the stage.
    EXPECT_EQ(PlayerDataSave::FromNode(nodes)->CurHp(), 60);
    upgrades->SetCurPlayerAtkUpLevel(30);
    DataCenter::Instance().Broadcast(DataMessageNames::ON_UPCOST_CHANGED, {DataValue(false)});
    EXPECT_EQ(data->HP(), 60) << "another upgrade heals nothing";
    EXPECT_FLOAT_EQ(data->ExtraAttackUp, 0.3f) << "but its factor is taken";

    // The garage equips car 10002: it replaces the car with the shop's weapon of that car, and
    // the stored state starts afresh.
    shop->SetCarAlreadyBought(10002);
    shop->EquipCar(10002);
    Step(2);
    // `data` belongs to the car that was replaced, so everything from here on is read through the
    // new car.
    PlayerChariot* swapped = adventure->MainPlayer();
    ASSERT_NE(swapped, nullptr);
    EXPECT_EQ(swapped->GetPlayerData()->TypeId(), 10002);
    EXPECT_EQ(swapped->GetPlayerData()->GetWeaponData()->TypeId(), 30002);
    EXPECT_FLOAT_EQ(swapped->GetPlayerData()->ExtraAttackUp, 0.3f) << "the upgrades go with the new car";
    // Record and running car differ from here: the stored 0 gives a full car at the next start,
    // while the car on the map goes on with 60, as checked below.
    EXPECT_EQ(PlayerDataSave::FromNode(nodes)->CurHp(), 0);
    EXPECT_EQ(PlayerDataSave::FromNode(nodes)->CurCarID(), 10002);
    EXPECT_EQ(PlayerDataSave::FromNode(nodes)->CurWeaponID(), 30002);

    EXPECT_EQ(swapped->GetPlayerData()->HP(), 60) << "the stored HP, as for the car it replaced";

    adventure->Shutdown();
    // The same message with the same flag healed the car earlier, so an unchanged 60 shows that
    // the mode no longer listens.
    DataCenter::Instance().Broadcast(DataMessageNames::ON_UPCOST_CHANGED, {DataValue(true)});
    EXPECT_EQ(swapped->GetPlayerData()->HP(), 60) << "a shut-down stage hears nothing";
}

// Initializes by hand, because Begin asserts that there is a car. The capture starts first so that
// it catches a warning given during Initialize.
TEST_F(AdventureTest, AStageWithoutAProducerSaysSoAndShowsNoCar) {
    fw::LogCapture log(fw::LogLevel::Warning);
    Settings::Set(settings, ProgressKeys::GameStageIndex, 2);
    adventure->Initialize();
    Step(5);
    EXPECT_EQ(adventure->MainPlayer(), nullptr);
    const auto lines = log.Lines();
    // Exactly one line over five steps: the warning must not come back with each tick.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const auto& line) { return line.text == "Can not find monster producer."; }),
              1);
}

// A door with its trigger at the origin and its aim point 6 m beyond, as a stage scene has it.
ExitDoor* MakeExitDoor() {
    auto* go = eng::GameObject::Create("Exit Door");
    // Inactive while it is put together, so the door first becomes active with its aim point and
    // collider already set.
    go->SetActive(false);
    auto* trigger = go->AddComponent<eng::BoxCollider>();
    trigger->SetSize({4.f, 2.f, 3.f});
    auto* door = go->AddComponent<ExitDoor>();
    auto* aim = eng::GameObject::Create("Aim Point", &go->GetTransform());
    aim->GetTransform().SetLocalPosition({0.f, 0.f, 6.f});
    door->aimPoint = &aim->GetTransform();
    door->collider = trigger;
    go->SetActive(true);
    return door;
}

// The car is placed on the trigger twice, with the door shut and with it open, and only the second
// time may start the move.
TEST_F(AdventureTest, WithAnExitDoorTheClearedWaveOpensItAndTheStageEndsOnceTheCarIsCarriedIn) {
    WatchSpawns(*MakeProducer({{{10101, 0.f, true}}}));
    ExitDoor* door = MakeExitDoor();
    Begin(3);
    adventure->OnClickUIPreStartContinue();
    Step(5);
    PlayerChariot* car = adventure->MainPlayer();
    car->GetGameObject().SetTag("Player");
    car->GetTransform().SetPosition({0.f, 0.f, 0.f});
    Step(5);
    EXPECT_FALSE(door->IsMoving()) << "the shut door's trigger does not count";

    // Off the trigger again before the door opens; otherwise the car would already be standing
    // inside, and the wait for it to drive in could not be checked.
    car->GetTransform().SetPosition({0.f, 0.f, -20.f});
    Step(5);
    KillAllEnemies();
    EXPECT_TRUE(door->IsOpen());
    EXPECT_FALSE(adventure->GameOver()) << "the stage waits for the car to drive in";
    EXPECT_EQ(adventure->traced, std::vector<std::string>{"AC_StageEnter"});

    car->GetTransform().SetPosition({0.f, 0.f, 0.f});
    Step(3);
    ASSERT_TRUE(door->IsMoving());
    EXPECT_FALSE(adventure->GameOver()) << "carried in over the aim time first";
    // The first entry comes from the start of the stage, the second from quitting the fight.
    EXPECT_EQ(std::count(adventure->opened.begin(), adventure->opened.end(), "UIChapter 0"), 2)
        << "the fight is quit as the move starts";
    // At most 100 steps, or 2 s, for the ride from z = 0 to the aim point at z = 6.
    for (int i = 0; i < 100 && !adventure->GameOver(); ++i) Step();
    EXPECT_TRUE(adventure->GameOver());
    EXPECT_NEAR(car->GetTransform().GetPosition().z, 6.f, 0.1f);
    EXPECT_EQ(adventure->traced, (std::vector<std::string>{"AC_StageEnter", "AC_stagepass"}));
    EXPECT_EQ(Settings::Get(settings, ProgressKeys::GameStageIndex), 4);
}

TEST_F(AdventureTest, TheBoundaryHidesAnEntityThatLeavesIt) {
    // The spawn gets its own place at z = 10, since the default x = 80 lies outside the boundary
    // built below.
    WatchSpawns(*MakeProducer({{{10101, 0.f, true, {0.f, 0.f, 10.f}}}}));
    auto* go = eng::GameObject::Create("Boundary");
    auto* volume = go->AddComponent<eng::BoxCollider>();
    volume->SetTrigger(true);
    // Centred on the origin, the box reaches 30 m to each side, so the car's start at z = -20 is
    // inside and z = 45 is outside.
    volume->SetSize({60.f, 20.f, 60.f});
    go->AddComponent<HideByBoundary>();
    Begin(3);
    Step(5);
    ASSERT_EQ(EnemyCars().size(), 1u);
    EnemyChariot* enemy = EnemyCars().front();
    // Taken while the car is shown, because the object itself is checked after the entity has been
    // hidden.
    eng::Ref<eng::GameObject> instance = &enemy->GetGameObject();
    // Starts after the set-up, so the count at the end covers just the leaving of the boundary.
    fw::LogCapture log(fw::LogLevel::Warning);
    enemy->GetTransform().SetPosition({0.f, 0.f, 45.f});
    Step(5);
    EXPECT_FALSE(AnyEnemyShown()) << "hidden through the entity manager";
    EXPECT_NE(instance.Get(), nullptr) << "not destroyed: it goes back to its pool";
    EXPECT_EQ(log.Count(fw::LogLevel::Warning), 0u);
}

}  // namespace

}  // namespace KorvaneTest
