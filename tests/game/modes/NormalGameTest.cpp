/*
 * Drives a RecordingGame through stages in a stepped car world and checks what it counts, opens,
 * stores and forwards. A test calls StartStage to show the player's car, StartGame where the fight
 * itself matters, and Update by hand where a frame of the game is needed. Results come back
 * through the recorder's lists, the vectors filled by the hook lambdas, and the in-memory settings
 * and data node that QuitGame writes. The hooks are reached through one Current() object, so a
 * test replaces the entries it needs before StartStage.
 */
#include <gtest/gtest.h>

#include "engine/input/InputSystem.h"
#include "game/progress/PlayerDataSave.h"
#include "game/progress/ProgressKeys.h"
#include "game/runtime/TimerManager.h"
#include "game/units/UnitServices.h"
#include "tests/game/modes/NormalGameFixture.h"

namespace KorvaneTest {

namespace {

/// Stands in for a neutral person.
class FakePerson : public Entity {};

// Follows both counters through one stage. Cars shown before StartGame are only counted and wait
// for their AI; StartGame then activates them in the order they were shown.
TEST_F(NormalGameTest, EnemiesCountAsTheyAreShownAndDieAndWaitForTheStartForTheirAI) {
    NormalGameHooks::Current().isNeutralPerson = [](const fw::EntityLogic& logic) {
        return dynamic_cast<const FakePerson*>(&logic) != nullptr;
    };
    StartStage();
    EXPECT_EQ(countBroadcasts, 0) << "the player's car is not an enemy";
    EnemyChariot* first = ShowEnemy(kEnemyCar, {10.f, 0.f, 0.f});
    EnemyChariot* second = ShowEnemy(kEnemyCar, {-10.f, 0.f, 0.f});
    ASSERT_TRUE(first && second);
    EXPECT_EQ(game->EnemyCount(), 2);
    // One broadcast goes out for each change of a count: the two cars make 2, the late car 3, the
    // first car's death 4 and the neutral person 5.
    EXPECT_EQ(countBroadcasts, 2);
    EXPECT_TRUE(activated.empty()) << "no AI before the stage begins";

    game->StartGame();
    EXPECT_EQ(activated, (std::vector<int>{first->Id(), second->Id()}));
    EnemyChariot* late = ShowEnemy(kEnemyCar, {0.f, 0.f, 10.f});
    ASSERT_TRUE(late);
    EXPECT_EQ(activated.back(), late->Id()) << "an enemy shown during play gets its AI at once";
    EXPECT_EQ(game->EnemyCount(), 3);

    Kill(*first);
    // A step is 0.02 s, so eight steps give 0.16 s and outlast the settling time. The count is
    // then back from 3 to 2.
    Step(8);  // the wreck settles for 0.1 s before it goes
    EXPECT_EQ(game->EnemyCount(), 2);
    EXPECT_EQ(countBroadcasts, 4);

    // A neutral person counts once and is never subtracted.
    auto data = std::make_shared<EntityData>(EntityExtension::GenerateSerialId(), kRingType);
    // The hook set at the top accepts this logic type, so the show raises NeutralCount and leaves
    // EnemyCount at 2.
    EntityExtension::ShowEntity<FakePerson>("Weapon", 30, data);
    Step(2);
    EXPECT_EQ(game->NeutralCount(), 1);
    EXPECT_EQ(countBroadcasts, 5);
    // Hiding the person changes neither count, so no broadcast follows and the total stays at 5.
    EntityExtension::HideEntity(*EntityExtension::GetGameEntity(data->Id()));
    Step(2);
    EXPECT_EQ(game->NeutralCount(), 1);
    EXPECT_EQ(game->EnemyCount(), 2);
    EXPECT_EQ(countBroadcasts, 5);
}

// One game object runs through two stages. Shutdown has to end its listening, or the car shown
// afterwards would raise the count to 2, and the next Initialize has to put both counts back to
// zero.
TEST_F(NormalGameTest, ANewStageForgetsTheLastStagesEnemiesAndStopsListeningAtShutdown) {
    StartStage();
    ShowEnemy();
    EXPECT_EQ(game->EnemyCount(), 1);
    game->Shutdown();
    ShowEnemy();
    // Shutdown leaves the last count readable; starting the next stage is what clears it.
    EXPECT_EQ(game->EnemyCount(), 1) << "a shut-down game hears no show events";
    StartStage();
    EXPECT_EQ(game->EnemyCount(), 0);
    EXPECT_EQ(game->NeutralCount(), 0);
}

// The car dies before StartGame, so the failure has to be found from a state that still holds
// later, not only at the moment of death.
TEST_F(NormalGameTest, ThePlayersDeathOpensTheFailureWindowsOnceAndLeavesTheStageRunning) {
    StartStage();
    Kill(*game->MainPlayer());
    game->Update(0.02f, 0.02f);
    EXPECT_TRUE(game->opened.empty()) << "no failure before the stage has begun";

    game->StartGame();
    // The car stays dead for all five frames, yet the two windows and the trace event may come
    // only once.
    for (int frame = 0; frame < 5; ++frame) game->Update(0.02f, 0.02f);
    EXPECT_EQ(game->opened, (std::vector<std::string>{"UIChapter", "UIFailed"}));
    EXPECT_EQ(game->chapterArgs, std::vector<int>{1});
    EXPECT_EQ(game->traced, std::vector<std::string>{"AC_playerdead"});
    EXPECT_TRUE(game->OpenedFailView());
    EXPECT_FALSE(game->GameOver()) << "the failure window ends the stage, not the death";
}

TEST_F(NormalGameTest, EscapePausesARunningFightUnderTheSettingsWindow) {
    eng::InputSystem* input = &world->AddSystem<eng::InputSystem>();
    // One whole key stroke. The step after the key goes down lets the input system take it in
    // before Update looks for it, and the stepped release makes the next call a new press instead
    // of a key still held.
    auto press = [&] {
        input->State().InjectKey(eng::Key::Escape, true);
        Step();
        game->Update(0.02f, 0.02f);
        input->State().InjectKey(eng::Key::Escape, false);
        Step();
    };
    StartStage();
    press();
    EXPECT_TRUE(game->opened.empty()) << "nothing to pause before the stage begins";
    // The time scale is set through a static call and not held by the game. Starting from a known
    // 1 ties the 0 below to the pause and the later 1 to the resume.
    eng::Time::SetTimeScale(1.f);
    game->StartGame();
    press();
    EXPECT_EQ(game->opened, std::vector<std::string>{"UISetting"});
    EXPECT_TRUE(game->GamePause());
    EXPECT_EQ(eng::Time::GetTimeScale(), 0.f);
    press();
    EXPECT_EQ(game->opened.size(), 1u) << "paused already: the window answers the key";
    // The Escape that resumes (the window answers it first) does not pause again.
    input->State().InjectKey(eng::Key::Escape, true);
    Step();
    // Resuming between the step and Update gives Update a frame in which the fight runs again and
    // the key still counts as pressed. Without a guard for that frame it would open UISetting a
    // second time.
    game->PauseGame(false);
    game->Update(0.02f, 0.02f);
    input->State().InjectKey(eng::Key::Escape, false);
    Step();
    EXPECT_FALSE(game->GamePause());
    EXPECT_EQ(game->opened.size(), 1u);
    EXPECT_EQ(eng::Time::GetTimeScale(), 1.f);

    // Dead, the failure windows come instead.
    Kill(*game->MainPlayer());
    // The list still holds UISetting from the pause above.
    game->opened.clear();
    press();
    EXPECT_EQ(game->opened, (std::vector<std::string>{"UIChapter", "UIFailed"}));
    // The failure windows are open already; a further Escape must not pause the fight of a dead
    // player either.
    press();
    EXPECT_FALSE(game->GamePause());
}

// The counterpart of the death test: the same five frames with a living car show that the windows
// there come from the death and not from ticking alone.
TEST_F(NormalGameTest, ALivingPlayerOpensNothing) {
    StartStage();
    game->StartGame();
    for (int frame = 0; frame < 5; ++frame) game->Update(0.02f, 0.02f);
    EXPECT_TRUE(game->opened.empty());
}

// One way to end a stage. Each row starts from the given stage with chapter 2 and map 3, and the
// expect fields hold the three indices after QuitGame.
struct QuitCase {
    const char* name;
    const char* result;
    int stage;
    int expectStage, expectChapter, expectMap;
    bool carKept;    // the record holds the live car; else reset (HP 0, the equipped car)
    bool untouched;  // the record is not rewritten at all
    // The chapter's last stage was won: UIBossEnd opens and the game is not over until that window
    // is clicked.
    bool bossEnd;
};

TEST_F(NormalGameTest, QuitGameWritesTheStageEndRows) {
    // A win adds one to the stage, so 0 becomes 1 and 7 becomes 8. A win on stage 8 goes back to
    // stage 0 and moves chapter 2 to 3 and map 3 to 4. A loss on stage 5 returns to stage 0 in the
    // same chapter, and GameReturn leaves stage 4 as it was.
    const QuitCase cases[] = {
        {"won stage 0", "GameSuccess", 0, 1, 2, 3, true, false, false},
        {"won stage 7", "GameSuccess", 7, 8, 2, 3, true, false, false},
        {"won the boss stage", "GameSuccess", 8, 0, 3, 4, false, false, true},
        {"lost stage 5", "GameFail", 5, 0, 2, 3, false, false, false},
        {"replayed by video", "GameReturn", 4, 4, 2, 3, false, true, false},
    };
    for (const QuitCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new recorder starts with empty window lists, while calls belongs to the fixture and
        // has to be cleared by hand.
        game = std::make_unique<RecordingGame>();
        calls.clear();
        Settings::Set(settings, ProgressKeys::GameStageIndex, c.stage);
        Settings::Set(settings, ProgressKeys::GameChapterIndex, 2);
        Settings::Set(settings, ProgressKeys::GameMapIndex, 3);
        Settings::Set(settings, ProgressKeys::PlayerEquipCarID, 10002);
        // These values differ from both the live car and the equipped car 10002, so an untouched,
        // a kept and a reset record can be told apart.
        auto before = std::make_shared<PlayerDataSave>();
        before->SetCurHp(77);
        before->SetCurShield(5);
        before->SetCurCarID(10003);
        before->SetCurWeaponID(30009);
        ASSERT_TRUE(PlayerDataSave::StoreInNode(nodes, before));
        StartStage();
        game->StartGame();
        PlayerChariot* car = game->MainPlayer();
        // Damage and shield move the car off its starting values. Both are read back before
        // QuitGame, so the check does not depend on how damage is worked out.
        car->ApplyDamage(nullptr, 40.f, DamageType::piercingDamage, 0, 0);
        car->AddShield(12);
        const int hp = car->GetPlayerData()->HP();
        const int shield = car->GetPlayerData()->CurShield();
        ASSERT_GT(hp, 0);

        game->QuitGame(c.result);

        EXPECT_EQ(Settings::Get(settings, ProgressKeys::GameStageIndex), c.expectStage);
        EXPECT_EQ(Settings::Get(settings, ProgressKeys::GameChapterIndex), c.expectChapter);
        EXPECT_EQ(Settings::Get(settings, ProgressKeys::GameMapIndex), c.expectMap);
        auto record = PlayerDataSave::FromNode(nodes);
        ASSERT_TRUE(record);
        if (c.untouched) {
            EXPECT_EQ(record->CurHp(), 77);
            EXPECT_EQ(record->CurCarID(), 10003);
            EXPECT_EQ(record->CurWeaponID(), 30009);
        } else if (c.carKept) {
            EXPECT_EQ(record->CurHp(), hp);
            EXPECT_EQ(record->CurShield(), shield);
            EXPECT_EQ(record->CurCarID(), kBoxCar);
            EXPECT_EQ(record->CurWeaponID(), car->GetPlayerData()->GetWeaponData()->TypeId());
        } else {
            EXPECT_EQ(record->CurHp(), 0);
            EXPECT_EQ(record->CurShield(), 0);
            EXPECT_EQ(record->CurCarID(), 10002);
            // The test never sets weapon 30002; it is the one that belongs to the equipped car
            // 10002.
            EXPECT_EQ(record->CurWeaponID(), 30002);
        }
        // The reward counts are reset when the run ends, by a loss or by the boss win. They are
        // saved once on every way out, the replay included.
        const bool resetRewards = std::string(c.result) == "GameFail" || c.bossEnd;
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "reset rewards"), resetRewards ? 1 : 0);
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "save rewards"), 1);
        EXPECT_EQ(game->closed, (std::vector<std::string>{"UIChapter", "UIEnemyCount"})) << "the fight's HUD closes";
        EXPECT_EQ(game->GameOver(), !c.bossEnd);
        if (c.bossEnd) {
            EXPECT_EQ(game->opened, std::vector<std::string>{"UIBossEnd"});
            game->OnClickBossEndUI();
            EXPECT_TRUE(game->GameOver());
        }
        game->Shutdown();
    }
}

// Each quit that counts writes progress, so a repeated call would advance the stage again or wipe
// a win.
TEST_F(NormalGameTest, ASecondQuitInOneStageIsIgnored) {
    Settings::Set(settings, ProgressKeys::GameStageIndex, 3);
    StartStage();
    game->StartGame();
    game->QuitGame("GameSuccess");
    game->QuitGame("GameSuccess");
    EXPECT_EQ(Settings::Get(settings, ProgressKeys::GameStageIndex), 4)
        << "one stage won, one stage advanced";
    game->QuitGame("GameFail");
    EXPECT_EQ(Settings::Get(settings, ProgressKeys::GameStageIndex), 4)
        << "a win is not undone by a late failure";
    // The boss-end window's wait is no open door either.
    Settings::Set(settings, ProgressKeys::GameStageIndex, 8);
    // Initialising the same game again opens a new stage, which accepts one quit of its own.
    StartStage();
    game->QuitGame("GameSuccess");
    ASSERT_FALSE(game->GameOver());
    // GameOver is still false while the boss window waits, so that flag alone cannot turn this
    // call away. If it were accepted, stage 0 would become 1.
    game->QuitGame("GameSuccess");
    EXPECT_EQ(Settings::Get(settings, ProgressKeys::GameChapterIndex), 1);
    EXPECT_EQ(Settings::Get(settings, ProgressKeys::GameStageIndex), 0);
}

TEST_F(NormalGameTest, TheCarTellsTheGameWhenThePlayerTakesControl) {
    StartStage();
    EXPECT_FALSE(game->playerStartControl);
    touch->moveForward = {0.f, 1.f};
    Step(3);
    EXPECT_TRUE(game->playerStartControl);
    // Ending the stage clears the flag although the stick is still pushed forward.
    game->QuitGame("GameReturn");
    EXPECT_FALSE(game->playerStartControl);
    game.reset();
    // The stick stays forward, so the car would keep reporting to a destroyed game if the service
    // entry had not been emptied with it.
    Step(3);  // the car drives on without a game behind its hooks
    EXPECT_FALSE(UnitServices::Current().playerStartControl);
}

TEST_F(NormalGameTest, TheEngineStartSoundFlagClearsAfterItsTime) {
    // The flag is cleared by a timer, so the timer manager has to be running before the sound is
    // played.
    TimerManager::Instance().Startup();
    StartStage();
    game->PlayEngineStartSound();
    EXPECT_TRUE(game->EngineStartIsPlay());
    Step(100);  // 2 s
    EXPECT_TRUE(game->EngineStartIsPlay());
    Step(60);  // 3.2 s
    EXPECT_FALSE(game->EngineStartIsPlay());
    // A timer still pending when the game goes must not call into it.
    game->PlayEngineStartSound();
    game.reset();
    // Four seconds run well past the moment the timer was due, so a callback still holding the
    // destroyed game would have fired by now.
    Step(200);
}

}  // namespace

}  // namespace KorvaneTest

namespace KorvaneTest {
namespace {

TEST_F(NormalGameTest, AnAttackedSoldierAlertsOnlyLiveFellowsInsideItsNoticeRadius) {
    NormalGameHooks& hooks = NormalGameHooks::Current();
    // Enemy cars stand in for soldiers here; the one at x = 40 is a car, not a soldier.
    hooks.isEnemyPerson = [](const fw::EntityLogic& logic) {
        return dynamic_cast<const EnemyChariot*>(&logic) && logic.GetTransform().GetPosition().x < 30.f;
    };
    // Every soldier gets a radius of 15 around the shouting one at the origin. The car at 10 hears
    // it, while those at exactly 15 and at 20 do not.
    hooks.noticeRadius = [](const TargetableObject&) { return 15.f; };
    std::vector<int> heard;
    hooks.listenToOthers = [&](TargetableObject& listener, TargetableObject&, Entity*) {
        heard.push_back(listener.Id());
    };
    StartStage();
    EnemyChariot* person = ShowEnemy(kEnemyCar, {0.f, 0.f, 0.f});
    EnemyChariot* near = ShowEnemy(kEnemyCar, {10.f, 0.f, 0.f});
    EnemyChariot* edge = ShowEnemy(kEnemyCar, {0.f, 0.f, 15.f});
    EnemyChariot* far = ShowEnemy(kEnemyCar, {0.f, 0.f, -20.f});
    EnemyChariot* car = ShowEnemy(kEnemyCar, {40.f, 0.f, 0.f});
    ASSERT_TRUE(person && near && edge && far && car);
    game->NotifyToOthers(*person, nullptr);
    EXPECT_EQ(heard, std::vector<int>{near->Id()}) << "strictly inside the radius, never itself";
    heard.clear();
    // Setting HP directly keeps the car in the world and inside the radius, so being dead is the
    // only reason left for it not to hear.
    near->GetData()->SetHP(0);
    game->NotifyToOthers(*person, nullptr);
    EXPECT_TRUE(heard.empty()) << "the dead do not listen";

    // Soldiers shout through the unit services, which reach the game until it is over.
    near->GetData()->SetHP(100);
    UnitServices::NotifyToOthers(*person, nullptr);
    EXPECT_EQ(heard, std::vector<int>{near->Id()});
    heard.clear();
    game->QuitGame();
    UnitServices::NotifyToOthers(*person, nullptr);
    EXPECT_TRUE(heard.empty()) << "nobody hears a shout once the game is over";
}

}  // namespace
}  // namespace KorvaneTest
