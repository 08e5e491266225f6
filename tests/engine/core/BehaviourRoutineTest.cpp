/*
 * Steps a World by fixed amounts to pin down when routines and scheduled calls run, pause and end.
 * Walker's routines write to a log, and the tests read it after a counted number of steps. Time
 * scale, disabling, deactivation and destruction are each tried against a wait in progress. Create
 * is given no world, so each test makes its World first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace {

class Walker : public eng::Behaviour {
public:
    std::vector<std::string> log;
    // With 0.02 s steps each 0.05 s wait needs three steps.
    eng::Routine Walk() {
        log.push_back("begin");
        co_await eng::Wait::Seconds{0.05f};
        log.push_back("after wait");
        co_await eng::Wait::Seconds{0.05f};
        log.push_back("end");
    }
    // SetActive(false) doesn't cut the coroutine off in mid-run; it is dropped at its next
    // co_await.
    eng::Routine HideSelfThenContinue() {
        co_await eng::Wait::Frame{};
        GetGameObject().SetActive(false);
        log.push_back("ran past the hide");  // the code up to the next wait still runs
        co_await eng::Wait::Frame{};
        log.push_back("never");
    }
};

}  // namespace

TEST(BehaviourRoutine, TimeScaleZeroHoldsScaledWaits) {
    eng::World world;
    auto* walker = eng::GameObject::Create("W")->AddComponent<Walker>();
    walker->StartRoutine(walker->Walk());
    eng::Time::SetTimeScale(0.f);
    // 0.6 s of real steps, far beyond the wait, yet no scaled time passes.
    for (int i = 0; i < 30; ++i) world.Step(0.02f);
    EXPECT_EQ(walker->log, (std::vector<std::string>{"begin"}));
    eng::Time::SetTimeScale(1.f);
    // 0.06 s is enough for the first wait but not for both.
    for (int i = 0; i < 3; ++i) world.Step(0.02f);
    EXPECT_EQ(walker->log, (std::vector<std::string>{"begin", "after wait"}));
}

TEST(BehaviourRoutine, DeactivationStopsRoutinesButDisablingDoesNot) {
    eng::World world;
    auto* go = eng::GameObject::Create("W");
    auto* walker = go->AddComponent<Walker>();
    eng::RoutineHandle handle = walker->StartRoutine(walker->Walk());
    walker->SetEnabled(false);
    for (int i = 0; i < 3; ++i) world.Step(0.02f);
    EXPECT_TRUE(walker->IsRunning(handle)) << "a disabled behaviour keeps its routines";
    EXPECT_EQ(walker->log.back(), "after wait");

    go->SetActive(false);
    EXPECT_FALSE(walker->IsRunning(handle));
    go->SetActive(true);
    // 0.2 s would finish the second wait if the routine were still alive.
    for (int i = 0; i < 10; ++i) world.Step(0.02f);
    EXPECT_EQ(walker->log.back(), "after wait") << "a stopped routine does not come back";

    go->SetActive(false);
    EXPECT_FALSE(walker->StartRoutine(walker->Walk())) << "refused on an inactive object";
}

TEST(BehaviourRoutine, HidingItsOwnObjectEndsTheRoutineAtItsNextWait) {
    eng::World world;
    auto* walker = eng::GameObject::Create("W")->AddComponent<Walker>();
    walker->StartRoutine(walker->HideSelfThenContinue());
    for (int i = 0; i < 5; ++i) world.Step(0.02f);
    EXPECT_EQ(walker->log, (std::vector<std::string>{"ran past the hide"}));
    EXPECT_EQ(world.Routines().Count(), 0u);
}

TEST(BehaviourRoutine, ScheduledCallsSurviveDeactivationAndEndWithTheBehaviour) {
    eng::World world;
    auto* go = eng::GameObject::Create("S");
    auto* b = go->AddComponent<Walker>();
    int search = 0, once = 0;
    b->ScheduleRepeating("Search", [&] { ++search; }, 0.1f, 0.1f);
    b->ScheduleCall("Once", [&] { ++once; }, 0.05f);
    go->SetActive(false);
    // "Once" falls due at 0.05 s and "Search" at 0.1 and 0.2 s; its third call would come at 0.3
    // s.
    for (int i = 0; i < 12; ++i) world.Step(0.02f);  // 0.24 s
    EXPECT_EQ(once, 1);
    EXPECT_EQ(search, 2);

    b->CancelScheduled("Search");
    EXPECT_FALSE(b->IsScheduled("Search"));
    b->ScheduleRepeating("Search", [&] { ++search; }, 0.f, 0.1f);
    eng::Object::Destroy(go);
    // Long enough for further repeats, had the schedule outlived its behaviour.
    for (int i = 0; i < 10; ++i) world.Step(0.02f);
    EXPECT_LE(search, 3) << "at most the call due in the destroy frame";
    EXPECT_EQ(world.Calls().Count(), 0u);
}
