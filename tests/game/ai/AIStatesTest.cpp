// The patrol, chase and assault states against a scripted controller: the look-around turn,
// route points, wandering, the transitions with distances and times, chase give-up and the
// attack interval.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "game/ai/AIController.h"
#include "game/ai/AssaultState.h"
#include "game/ai/ChaseState.h"
#include "game/ai/PatrolState.h"
#include "game/ai/StateMachine.h"

namespace {

using namespace Korvane;
using Fsm = StateMachine<AIController>;

// Ten frames make one second, which turns the times below into frame counts: 0.5 s is 5 frames, 2
// s is 20.
constexpr float kDt = 0.1f;

// A unit whose senses are plain fields: the target sits `distance` away.
class ScriptedAI final : public AIController {
public:
    // hasTarget is the world's truth and held is what the unit believes. Changing hasTarget has no
    // effect on the other queries until a state calls TargetFound or TargetLost.
    bool hasTarget = false;  // what the senses report
    bool held = false;       // the held target
    bool seen = false;
    float distance = 100.f;
    float attackRange = 5.f;
    float chaseDistance = 20.f;
    bool agentHasPath = true;
    bool route = false;
    bool arrived = false;
    float wanderInterval = 1.f, attackInterval = 0.5f, chaseTime = 1.f, observeTime = 2.f;

    float yaw = 0.f;
    // Call counters. Tests that measure one phase set the relevant counter to zero first, since
    // earlier frames may have added to it.
    int stops = 0, chaseMoves = 0, wanders = 0, attacks = 0, starts = 0, advances = 0, resumes = 0;

    // Assigns and returns in one step: asking also updates the held target.
    bool TargetFound() override { return held = hasTarget; }
    bool TargetInView() const override { return held && seen; }
    // The attack range includes its limit while the chase range below does not: at exactly 20 the
    // target is out of chase range.
    bool TargetInAttack() const override { return TargetInView() && distance <= attackRange; }
    bool TargetInChase() const override { return held && distance < chaseDistance; }
    // Refreshes the held target too, so after a true result view, attack and chase queries are all
    // false.
    bool TargetLost() override { return !(held = hasTarget); }
    bool AgentHasPath() const override { return agentHasPath; }
    float WanderInterval() const override { return wanderInterval; }
    float AttackInterval() const override { return attackInterval; }
    float ChaseTime() const override { return chaseTime; }
    float ObserveTime() const override { return observeTime; }
    void StopAgent() override { ++stops; }
    void SetTargetDestination() override { ++chaseMoves; }
    void SetRandomDestination() override { ++wanders; }
    void TryAttack() override { ++attacks; }
    // Adds up the turns, so yaw is the net rotation since the unit was made; left is negative.
    void RotateBody(eng::Vector3 eulers) override { yaw += eulers.y; }
    bool PatrolHasPath() const override { return route; }
    void StartPath() override { ++starts; }
    bool ArrivePathPoint() const override { return arrived; }
    // True moves on to the next route point and false heads for the current one again; they are
    // counted apart.
    void SetPointDestination(bool next) override { ++(next ? advances : resumes); }
    // Exploring is switched off for all these tests, so patrol chooses only between the route and
    // wandering.
    bool HasExplore() const override { return false; }
    bool ArriveExplorePoint() const override { return false; }
    void UpdateExploreMovement() override {}
    void CompleteExplore() override {}
};

// Bit flags, so a case can combine states with |. Build adds patrol whatever the flags say,
// because the machine starts in it.
enum States { kPatrol = 1, kChase = 2, kAssault = 4 };

class AIStatesTest : public ::testing::Test {
protected:
    void Build(int states) {
        Fsm::StateList list;
        list.push_back(std::make_unique<PatrolState>());
        if (states & kChase) list.push_back(std::make_unique<ChaseState>());
        if (states & kAssault) list.push_back(std::make_unique<AssaultState>());
        // The machine keeps the address of ai, so tests reset the unit by assigning to it, which
        // leaves the address unchanged.
        fsm.Init("test", &ai, std::move(list));
        fsm.Start<PatrolState>();
    }
    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            // World time moves first and by the same amount, so world and state clocks stay in
            // step.
            world.Step(kDt);
            fsm.Update(kDt, kDt);
        }
    }
    std::string Current() const {
        // Tells states apart by their real type; with no current state all the casts give null and
        // the result is "none".
        if (dynamic_cast<PatrolState*>(fsm.CurrentState())) return "patrol";
        if (dynamic_cast<ChaseState*>(fsm.CurrentState())) return "chase";
        if (dynamic_cast<AssaultState*>(fsm.CurrentState())) return "assault";
        return "none";
    }

    eng::World world;
    ScriptedAI ai;
    Fsm fsm;
};

TEST_F(AIStatesTest, LookAroundTurnsLeftRightBackAndEndsWhereItStarted) {
    for (const int q : {PatrolState::RouteQuarter, PatrolState::ExploreQuarter}) {
        SCOPED_TRACE(q);
        // State and unit are new for each length, because a finished look-around stays finished
        // and would return false at once.
        PatrolState patrol;
        ScriptedAI unit;
        std::vector<float> yaws;
        int frames = 0;
        // A true result means that this call turned the unit, so the body runs once per turning
        // frame. With q frames per quarter the yaw goes to -q after q calls, to +q after 3q and
        // back to 0 after 4q.
        while (patrol.LookAround(unit, q)) {
            ++frames;
            yaws.push_back(unit.yaw);
            // Stops the test if the turn never ends, instead of looping forever.
            ASSERT_LE(frames, 4 * q);
        }
        EXPECT_EQ(frames, 4 * q);
        EXPECT_FLOAT_EQ(yaws[q - 1], -q);          // a quarter to the left
        EXPECT_FLOAT_EQ(yaws[3 * q - 1], q);       // half a turn to the right
        EXPECT_FLOAT_EQ(unit.yaw, 0.f);            // and back
        EXPECT_FALSE(patrol.LookAround(unit, q));  // finished turns stay finished
    }
}

TEST_F(AIStatesTest, RoutePointStopsForTheLookAroundThenAdvances) {
    // Must be set before Build, since the route is started while the state is being registered.
    ai.route = true;
    Build(kPatrol);
    EXPECT_EQ(ai.starts, 1);   // the route begins when the state is registered
    EXPECT_EQ(ai.resumes, 1);  // entering resumes the current point
    ai.arrived = true;
    // The whole look-around at a route point: four quarters of 90 frames, with the agent stopped
    // again in each.
    Tick(360);
    EXPECT_EQ(ai.stops, 360);
    EXPECT_EQ(ai.advances, 0);
    EXPECT_FLOAT_EQ(ai.yaw, 0.f);
    // Frame 361 finds the turn finished: it advances and no longer stops the agent.
    Tick();
    EXPECT_EQ(ai.advances, 1);
    EXPECT_EQ(ai.stops, 360);
}

TEST_F(AIStatesTest, WanderPicksAPointEveryIntervalAndWhenThePathEnds) {
    Build(kPatrol);
    Tick();  // the timer starts at 0
    EXPECT_EQ(ai.wanders, 1);
    Tick(9);  // 1 s interval: due at the tenth frame after
    EXPECT_EQ(ai.wanders, 1);
    Tick();
    EXPECT_EQ(ai.wanders, 2);
    // The interval was restarted one frame ago, so this third pick can only come from the missing
    // path.
    ai.agentHasPath = false;
    Tick();
    EXPECT_EQ(ai.wanders, 3);
}

struct FoundCase {
    int states;
    bool seen;
    const char* expected;
};

// Assault needs a target in view and is preferred then; otherwise chase takes over if registered.
// With neither possible the unit stays on patrol, as with assault alone and an unseen target.
TEST_F(AIStatesTest, PatrolGoesWhereTheFoundTargetAndTheRegisteredStatesAllow) {
    const FoundCase cases[] = {
        {kPatrol, true, "patrol"},           {kPatrol, false, "patrol"},
        {kPatrol | kChase, true, "chase"},   {kPatrol | kChase, false, "chase"},
        {kPatrol | kAssault, true, "assault"}, {kPatrol | kAssault, false, "patrol"},
        {kPatrol | kChase | kAssault, true, "assault"}, {kPatrol | kChase | kAssault, false, "chase"},
    };
    for (const FoundCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.states << " seen " << c.seen);
        // Cleared before the unit is replaced, so no state from the previous case is left to act
        // on the new one.
        fsm.Clear();
        ai = ScriptedAI();
        Build(c.states);
        // One frame without a target first, to show that the change comes from the target and not
        // from starting up.
        Tick();
        EXPECT_EQ(Current(), "patrol");
        ai.hasTarget = true;
        ai.seen = c.seen;
        Tick();
        EXPECT_EQ(Current(), c.expected);
    }
}

struct ChaseCase {
    const char* name;
    float distance;
    bool seen;
    bool lostAfter;      // the senses drop the target after the first frame
    int frames;
    const char* expected;
    // Moves expected during `frames`, so a unit that ends in the right state but stood still, or
    // moved when it should wait, fails too.
    int chaseMoves;
};

TEST_F(AIStatesTest, ChaseFollowsWaitsAndGivesUpByDistanceAndTime) {
    // chase distance 20, chase time 1 s, observe time 2 s, frames of 0.1 s
    const ChaseCase cases[] = {
        {"unseen in range follows", 10.f, false, false, 30, "chase", 30},
        {"unseen in range, lost, ends at the chase time", 10.f, false, true, 10, "patrol", 10},
        {"lost, one frame short of the chase time", 10.f, false, true, 9, "chase", 9},
        {"out of range, lost, ends at the observe time", 25.f, false, true, 20, "patrol", 0},
        {"out of range, lost, short of the observe time", 25.f, false, true, 19, "chase", 0},
        {"at exactly the chase distance waits", 20.f, false, true, 19, "chase", 0},
        {"out of range but held waits on", 25.f, false, false, 40, "chase", 0},
    };
    for (const ChaseCase& c : cases) {
        SCOPED_TRACE(c.name);
        fsm.Clear();
        ai = ScriptedAI();
        Build(kPatrol | kChase);
        ai.hasTarget = true;
        ai.distance = c.distance;
        ai.seen = c.seen;
        Tick();  // found: now chasing
        ASSERT_EQ(Current(), "chase");
        // The held target remains until the state asks again, which is why the in-range cases
        // still count a move in each frame up to the chase time.
        if (c.lostAfter) ai.hasTarget = false;
        // Drops moves made while entering the state, so only the frames below count.
        ai.chaseMoves = 0;
        Tick(c.frames);
        EXPECT_EQ(Current(), c.expected);
        EXPECT_EQ(ai.chaseMoves, c.chaseMoves);
    }
}

TEST_F(AIStatesTest, ChaseWithoutAssaultStandsWhileTheTargetIsSeenInRange) {
    Build(kPatrol | kChase);
    ai.hasTarget = ai.seen = true;
    ai.distance = 10.f;
    Tick();
    // Standing means stopping the agent again in each frame, hence 50 stops for 50 frames and no
    // move.
    ai.stops = 0;
    Tick(50);
    EXPECT_EQ(Current(), "chase");
    EXPECT_EQ(ai.stops, 50);
    EXPECT_EQ(ai.chaseMoves, 0);
}

TEST_F(AIStatesTest, AssaultClosesInAttacksByIntervalAndLeavesByChaseRange) {
    ai.attackInterval = 0.5f;
    Build(kPatrol | kChase | kAssault);
    ai.hasTarget = ai.seen = true;
    // Being seen is enough to enter assault; while beyond 5 the unit walks closer, one move per
    // frame, without attacking.
    ai.distance = 8.f;  // seen, beyond the attack range
    Tick();
    ASSERT_EQ(Current(), "assault");
    Tick(3);
    EXPECT_EQ(ai.chaseMoves, 3);
    EXPECT_EQ(ai.attacks, 0);
    ai.distance = 3.f;
    // The first frame in range attacks at once, then every fifth: frames 1, 6 and 11.
    Tick(11);  // 1.1 s: attacks at 0, 0.5 and 1.0 s
    EXPECT_EQ(ai.attacks, 3);

    ai.seen = false;  // out of view, within chase range
    Tick();
    EXPECT_EQ(Current(), "chase");
    Tick(6);  // more than the interval later
    ai.seen = true;
    // The first frame only changes from chase to assault and the second attacks, bringing the
    // total from 3 to 4.
    Tick(2);  // back into assault, which attacks at once
    EXPECT_EQ(Current(), "assault");
    EXPECT_EQ(ai.attacks, 4);

    // The senses still report the target, but it is neither in view nor in chase range, so assault
    // skips chase and goes to patrol.
    ai.seen = false;
    ai.distance = 50.f;  // out of view and of chase range
    Tick();
    EXPECT_EQ(Current(), "patrol");
}

}  // namespace
