// Agents on a built mesh: routing around walls, arrival ending the path, area masks at a
// door, stopping, external moves, bad placements and destinations, and nearest-point queries.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>

#include "engine/core/World.h"
#include "engine/navigation/NavMesh.h"
#include "tests/engine/navigation/NavTestScene.h"

namespace {

using eng::Vector3;
using navtest::kFrame;

// Outcome of one walk. The time is simulated, summed from kFrame steps, and arrived stays false
// when the limit runs out first.
struct Trip {
    float seconds = 0;
    bool arrived = false;
};

/// Steps until the agent no longer has a path, at most `limit` seconds; `each` sees every frame.
template <class Each>
Trip RunUntilArrived(eng::World& world, eng::NavAgent& agent, float limit, Each each) {
    Trip run;
    while (run.seconds < limit) {
        world.Step(kFrame);
        run.seconds += kFrame;
        each(agent.GetTransform().GetPosition());
        // Losing the path for whatever reason counts as arrival here, so callers also check where
        // the agent ended up.
        if (!agent.HasPath()) {
            run.arrived = true;
            break;
        }
    }
    return run;
}
Trip RunUntilArrived(eng::World& world, eng::NavAgent& agent, float limit) {
    return RunUntilArrived(world, agent, limit, [](Vector3) {});
}

// Distance on the ground plane. Leaving y out keeps small height differences between mesh and
// floor from failing the checks.
float Flat(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

/// Collects what the default logger prints while it lives.
class LogCapture {
public:
    // The ring holds the last 64 messages; older ones drop out and are no longer counted.
    LogCapture() : m_sink(std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(64)) {
        spdlog::default_logger()->sinks().push_back(m_sink);
    }
    ~LogCapture() {
        auto& sinks = spdlog::default_logger()->sinks();
        // Removes this object's own sink by pointer and leaves the others, so later tests do not
        // log into a capture that has ended.
        sinks.erase(std::remove(sinks.begin(), sinks.end(), m_sink), sinks.end());
    }
    int Count(const std::string& part) const {
        int n = 0;
        // Counts lines that contain the text, so a line with two matches still adds one.
        for (const std::string& line : m_sink->last_formatted()) n += line.find(part) != std::string::npos ? 1 : 0;
        return n;
    }

private:
    std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> m_sink;
};

class NavAgentTest : public ::testing::Test {
protected:
    eng::World world;
    // The world owns the system, so this is only a reference. It must be declared after world,
    // because members are initialised in order of declaration.
    eng::NavMeshWorld& nav = world.AddSystem<eng::NavMeshWorld>();
};

TEST_F(NavAgentTest, RoutesAroundAWallAndReportsArrival) {
    navtest::BuildWallLevel();
    eng::NavAgent* agent = navtest::AddAgent({-5.f, 0.f, 0.f});
    // The straight line to the goal runs through the wall, so the path has three legs: from (-5,
    // 0) to about (-1.5, 6.5) in x and z, 3 m across, and down to (5, 0). That is 7.4 + 3 + 7.4 =
    // 17.8 m.
    const Vector3 goal{5.f, 0.f, 0.f};

    ASSERT_TRUE(agent->SetDestination(goal));
    EXPECT_TRUE(agent->HasPath()) << "planning is synchronous";
    // Round the wall's end at z = 6 (kept 0.5 m off it): 17.8 m against 10 m straight.
    EXPECT_GT(agent->RemainingDistance(), 17.f);
    EXPECT_NEAR(Flat(agent->Destination(), goal), 0.f, 0.05f);

    // Starts far below any real position so that the first frame replaces it.
    float maxZ = -1e9f;
    bool crossedWall = false;
    const Trip run = RunUntilArrived(world, *agent, 30.f, [&](Vector3 p) {
        maxZ = std::max(maxZ, p.z);
        // The wall covers x from -1 to 1 and ends at z = 6. One bad frame is enough, because the
        // flag is never cleared during the walk.
        crossedWall |= std::fabs(p.x) < 1.f && p.z < 6.f;
    });
    ASSERT_TRUE(run.arrived);
    EXPECT_FALSE(crossedWall);
    EXPECT_GT(maxZ, 6.f);
    EXPECT_LT(Flat(agent->GetTransform().GetPosition(), goal), 0.05f);
    EXPECT_FLOAT_EQ(agent->Velocity().Magnitude(), 0.f);
    EXPECT_FLOAT_EQ(agent->DesiredVelocity().Magnitude(), 0.f);
    // rotateTransform = false: the unit moved but never turned.
    EXPECT_TRUE(agent->GetTransform().GetRotation() == eng::Quaternion::Identity());
    // About path length / speed: the agent did not crawl or get stuck on the corner.
    EXPECT_LT(run.seconds, 12.f);

    // Arrived stays arrived.
    for (int i = 0; i < 30; ++i) world.Step(kFrame);
    EXPECT_FALSE(agent->HasPath());
    EXPECT_LT(Flat(agent->GetTransform().GetPosition(), goal), 0.05f);
}

TEST_F(NavAgentTest, StoppingDistanceEndsThePathEarly) {
    navtest::BuildWallLevel();
    // Start and goal lie on the same side of the wall, 10 m apart in a straight line, so the agent
    // should give up its path after about 8 m.
    eng::NavAgent* agent = navtest::AddAgent({-5.f, 0.f, -5.f});
    agent->stoppingDistance = 2.f;
    ASSERT_TRUE(agent->SetDestination({-5.f, 0.f, 5.f}));
    ASSERT_TRUE(RunUntilArrived(world, *agent, 10.f).arrived);
    const float left = Flat(agent->GetTransform().GetPosition(), {-5.f, 0.f, 5.f});
    EXPECT_NEAR(left, 2.f, 0.05f);
    EXPECT_LE(agent->RemainingDistance(), agent->stoppingDistance + 0.01f);
}

// One mask and whether it lets an agent through the door. Bit n of the mask allows area n, so the
// value 8, which is 1 << 3, stands for area 3.
struct DoorCase {
    const char* name;
    int areaMask;
    bool crosses;
};

class NavDoorTest : public ::testing::TestWithParam<DoorCase> {};

TEST_P(NavDoorTest, OnlyAgentsWithBit8CrossTheArea3Door) {
    const DoorCase& c = GetParam();
    eng::World world;
    world.AddSystem<eng::NavMeshWorld>();
    navtest::BuildDoorLevel();
    eng::NavAgent* agent = navtest::AddAgent({-5.f, 0.f, 0.f});
    // Set before SetDestination so that the very first plan already respects it.
    agent->areaMask = c.areaMask;

    // A partial path to the closest reachable point still counts as a path.
    ASSERT_TRUE(agent->SetDestination({5.f, 0.f, 0.f}));
    EXPECT_TRUE(agent->HasPath());
    float maxX = -1e9f;
    const Trip run = RunUntilArrived(world, *agent, 20.f, [&](Vector3 p) { maxX = std::max(maxX, p.x); });
    ASSERT_TRUE(run.arrived) << "a blocked agent must still finish its path";
    if (c.crosses) {
        EXPECT_LT(Flat(agent->GetTransform().GetPosition(), {5.f, 0.f, 0.f}), 0.05f);
    } else {
        // The door begins at x = -1. The furthest x over the whole walk is checked, not just the
        // last one, so stepping on and back off would fail as well.
        EXPECT_LT(maxX, -1.f + 0.01f) << "stepped onto the door";
    }
}

// The two masks that contain 8 cross and the two without it stop. The value ~8 clears that one bit
// and keeps all the others, which shows that no other area opens the door.
INSTANTIATE_TEST_SUITE_P(Masks, NavDoorTest,
                         ::testing::Values(DoorCase{"AllAreas", eng::NavMesh::AllAreas, true},
                                           DoorCase{"WalkableAndUser3", 1 | 8, true},
                                           DoorCase{"WalkableOnly", 1, false},
                                           DoorCase{"AllButUser3", ~8, false}),
                         [](const auto& p) { return std::string(p.param.name); });

// Walks up to the closed door first, then sets the missing bit and asks for the same goal again.
// The second plan has to start from the door, where the first partial path ended.
TEST(NavDoor, OpeningTheDoorMidWayReplans) {
    eng::World world;
    world.AddSystem<eng::NavMeshWorld>();
    navtest::BuildDoorLevel();
    eng::NavAgent* agent = navtest::AddAgent({-5.f, 0.f, 0.f});
    agent->areaMask = 1;
    ASSERT_TRUE(agent->SetDestination({5.f, 0.f, 0.f}));
    ASSERT_TRUE(RunUntilArrived(world, *agent, 20.f).arrived);
    EXPECT_LT(agent->GetTransform().GetPosition().x, -0.99f);  // up to the door, not onto it

    agent->areaMask = 1 | 8;
    ASSERT_TRUE(agent->SetDestination({5.f, 0.f, 0.f}));
    ASSERT_TRUE(RunUntilArrived(world, *agent, 20.f).arrived);
    EXPECT_LT(Flat(agent->GetTransform().GetPosition(), {5.f, 0.f, 0.f}), 0.05f);
}

// A stop must only hold the agent back, not forget where it was going: once the flag is cleared it
// finishes the walk without a new SetDestination.
TEST_F(NavAgentTest, StoppedAgentKeepsItsPathAndResumes) {
    navtest::BuildWallLevel();
    eng::NavAgent* agent = navtest::AddAgent({-5.f, 0.f, -8.f});
    ASSERT_TRUE(agent->SetDestination({-5.f, 0.f, 8.f}));
    for (int i = 0; i < 30; ++i) world.Step(kFrame);
    agent->isStopped = true;
    for (int i = 0; i < 60; ++i) world.Step(kFrame);  // 1 s: enough to brake from full speed
    // Taken after braking, then compared exactly after one more step, so even a slow drift would
    // show.
    const Vector3 held = agent->GetTransform().GetPosition();
    world.Step(kFrame);
    EXPECT_TRUE(agent->HasPath());
    EXPECT_FLOAT_EQ(agent->DesiredVelocity().Magnitude(), 0.f);
    EXPECT_FLOAT_EQ(agent->Velocity().Magnitude(), 0.f);
    EXPECT_EQ(agent->GetTransform().GetPosition(), held);

    agent->isStopped = false;
    ASSERT_TRUE(RunUntilArrived(world, *agent, 10.f).arrived);
    EXPECT_LT(Flat(agent->GetTransform().GetPosition(), {-5.f, 0.f, 8.f}), 0.05f);
}

TEST_F(NavAgentTest, ReadsTheTransformBeforeMoving) {
    navtest::BuildWallLevel();
    eng::NavAgent* agent = navtest::AddAgent({-5.f, 0.f, -5.f});
    const Vector3 goal{5.f, 0.f, 0.f};
    ASSERT_TRUE(agent->SetDestination(goal));
    // One step along the old route first, so that the teleport below hits an agent that is already
    // under way.
    world.Step(kFrame);

    // A teleport past the wall: the agent carries on from there, straight to the goal.
    agent->GetTransform().SetPosition({5.f, 0.f, -6.f});
    world.Step(kFrame);
    EXPECT_TRUE(agent->HasPath());
    // From (5, -6) to the goal at (5, 0) is 6 m. The old route from the other side of the wall was
    // much longer, so this value proves that the path was planned anew.
    EXPECT_LT(agent->RemainingDistance(), 6.1f);
    // The agent may have walked for one frame since the teleport, hence a small allowance instead
    // of equality.
    EXPECT_LT(Flat(agent->GetTransform().GetPosition(), {5.f, 0.f, -6.f}), 0.2f);

    // A small push sideways (as from physics) is followed, not undone.
    const Vector3 before = agent->GetTransform().GetPosition();
    agent->GetTransform().SetPosition(before + Vector3{0.5f, 0.f, 0.f});
    world.Step(kFrame);
    // The push was 0.5 m; the 0.1 m of slack leaves room for the agent's own movement in that
    // frame.
    EXPECT_GT(agent->GetTransform().GetPosition().x, before.x + 0.4f);
    ASSERT_TRUE(RunUntilArrived(world, *agent, 10.f).arrived);
}

TEST_F(NavAgentTest, DisabledAgentsDoNotMoveAndWarpDropsThePath) {
    navtest::BuildWallLevel();
    eng::NavAgent* agent = navtest::AddAgent({-5.f, 0.f, -5.f});
    ASSERT_TRUE(agent->SetDestination({-5.f, 0.f, 5.f}));
    agent->SetEnabled(false);
    // Read after disabling, so that the 30 steps that follow must leave it exactly unchanged.
    const Vector3 start = agent->GetTransform().GetPosition();
    for (int i = 0; i < 30; ++i) world.Step(kFrame);
    EXPECT_EQ(agent->GetTransform().GetPosition(), start);
    EXPECT_FALSE(agent->SetDestination({-5.f, 0.f, 5.f})) << "only a live agent plans";

    agent->SetEnabled(true);
    // Gives the agent a path again, since otherwise the check that Warp drops it would prove
    // nothing.
    ASSERT_TRUE(agent->SetDestination({-5.f, 0.f, 5.f}));
    ASSERT_TRUE(agent->Warp({6.f, 3.f, 6.f}));  // above the floor: snapped down onto it
    EXPECT_FALSE(agent->HasPath());
    EXPECT_NEAR(agent->GetTransform().GetPosition().y, 0.f, 0.05f);
    // This point is too far from the mesh to snap, so Warp reports failure.
    EXPECT_FALSE(agent->Warp({60.f, 0.f, 60.f}));
}

TEST_F(NavAgentTest, ARebuildUnderAWalkingAgentIsPickedUp) {
    navtest::BuildWallLevel();
    eng::NavAgent* agent = navtest::AddAgent({-5.f, 0.f, 0.f});
    ASSERT_TRUE(agent->SetDestination({5.f, 0.f, 0.f}));
    for (int i = 0; i < 60; ++i) world.Step(kFrame);
    // Must be read before the box is added, because enabling a source is what changes the
    // generation.
    const uint32_t before = nav.MeshGeneration();
    // The prop stands at z = -8, far from the wall's end at z = 6 that the path goes round. The
    // route stays open, so only the rebuild itself is put to the test.
    navtest::AddBox({0.f, 0.5f, -8.f}, {1.f, 1.f, 1.f}, eng::NavMeshSource::NotWalkable);  // a new prop
    world.Step(kFrame);
    EXPECT_NE(nav.MeshGeneration(), before) << "enabling a source rebuilds the mesh";
    EXPECT_TRUE(agent->HasPath());
    ASSERT_TRUE(RunUntilArrived(world, *agent, 20.f).arrived);
    EXPECT_LT(Flat(agent->GetTransform().GetPosition(), {5.f, 0.f, 0.f}), 0.05f);
}

TEST(NavDoor, OpeningTheDoorWhileWalkingTakesEffect) {
    eng::World world;
    world.AddSystem<eng::NavMeshWorld>();
    navtest::BuildDoorLevel();
    eng::NavAgent* agent = navtest::AddAgent({-5.f, 0.f, 0.f});
    agent->areaMask = 1;
    ASSERT_TRUE(agent->SetDestination({5.f, 0.f, 0.f}));
    // 20 frames are a third of a second, short enough for the agent to be still on its way when
    // the mask changes.
    for (int i = 0; i < 20; ++i) world.Step(kFrame);
    ASSERT_TRUE(agent->HasPath());
    agent->areaMask = 1 | 8;  // opened without a new SetDestination
    ASSERT_TRUE(RunUntilArrived(world, *agent, 20.f).arrived);
    EXPECT_LT(Flat(agent->GetTransform().GetPosition(), {5.f, 0.f, 0.f}), 0.05f);

    agent->areaMask = 1;  // closed again: the way back ends at the door
    // Now the agent comes from the other side, where the door's edge is at x = 1, so it must stop
    // at or beyond that.
    ASSERT_TRUE(agent->SetDestination({-5.f, 0.f, 0.f}));
    ASSERT_TRUE(RunUntilArrived(world, *agent, 20.f).arrived);
    EXPECT_GT(agent->GetTransform().GetPosition().x, 0.99f);
}

TEST(NavDoor, MasksComeAndGoBeyondTheCrowdsSixteenFilters) {
    eng::World world;
    world.AddSystem<eng::NavMeshWorld>();
    navtest::BuildDoorLevel();
    eng::NavAgent* agent = navtest::AddAgent({-5.f, 0.f, -6.f});
    // Twenty masks in turn (bits of unused areas), each walked with: old filters must be reused.
    for (int k = 1; k <= 20; ++k) {
        // Bit 0 keeps the floor walkable, and k << 4 only touches bits from 4 up: k = 1 gives 17
        // and k = 20 gives 321. Bit 3 is never set, so the door stays shut throughout the loop.
        agent->areaMask = 1 | (k << 4);
        // Odd rounds go to z = -3 and even ones back to -6, so each mask has to carry the agent
        // over a real 3 m walk. The first round is odd and starts from -6.
        const Vector3 goal{-5.f, 0.f, k % 2 ? -3.f : -6.f};
        ASSERT_TRUE(agent->SetDestination(goal));
        ASSERT_TRUE(RunUntilArrived(world, *agent, 5.f).arrived) << "mask " << agent->areaMask;
        EXPECT_LT(Flat(agent->GetTransform().GetPosition(), goal), 0.05f) << "mask " << agent->areaMask;
    }
    // One more new mask after the twenty, this time with the door's bit, to show that a reused
    // filter does not keep its former mask.
    agent->areaMask = 1 | 8;
    ASSERT_TRUE(agent->SetDestination({5.f, 0.f, 0.f}));
    ASSERT_TRUE(RunUntilArrived(world, *agent, 20.f).arrived);
    EXPECT_LT(Flat(agent->GetTransform().GetPosition(), {5.f, 0.f, 0.f}), 0.05f) << "the door is open to the crowd too";
}

struct SpawnCase {
    const char* name;
    Vector3 at;
    bool placed;  // snapped onto the mesh by the wider search
};

class NavSpawnTest : public ::testing::TestWithParam<SpawnCase> {};

// Covers both outcomes for an agent placed off the mesh: snapped onto it and walking, or left
// alone with a single warning until it is moved back.
TEST_P(NavSpawnTest, AnAgentSpawnedOffTheMeshSnapsOrStaysPutWithOneWarning) {
    const SpawnCase& c = GetParam();
    eng::World world;
    world.AddSystem<eng::NavMeshWorld>();
    navtest::BuildWallLevel();
    // Created after the level and before the agent, so that it catches whatever the agent's
    // placement logs.
    LogCapture log;
    eng::NavAgent* agent = navtest::AddAgent(c.at);
    // The warning is found by this name, so it has to be set before planning or stepping can log
    // one.
    agent->GetGameObject().SetName("Stray");
    const bool planned = agent->SetDestination({-5.f, 0.f, 5.f});
    // 120 frames, or two seconds, so that a warning repeated per frame would show up in the count.
    for (int i = 0; i < 120; ++i) world.Step(kFrame);
    EXPECT_EQ(planned, c.placed);
    EXPECT_EQ(agent->IsOnNavMesh(), c.placed);
    if (c.placed) {
        EXPECT_EQ(log.Count("Stray"), 0);
        EXPECT_NEAR(agent->GetTransform().GetPosition().y, 0.f, 0.05f);
        // After two seconds the agent may be walking or already there, and both are fine.
        EXPECT_TRUE(agent->HasPath() || Flat(agent->GetTransform().GetPosition(), {-5.f, 0.f, 5.f}) < 0.05f);
        return;
    }
    EXPECT_FALSE(agent->HasPath());
    EXPECT_EQ(agent->GetTransform().GetPosition(), c.at) << "stays where it was put";
    EXPECT_EQ(agent->Velocity(), Vector3::Zero());
    EXPECT_EQ(log.Count("Stray"), 1) << "one warning naming the object, not one per frame";

    // Moved back onto the floor, it is placed again and walks.
    agent->GetTransform().SetPosition({-5.f, 0.f, -5.f});
    // There is no step between the move and this call, so SetDestination itself must take in the
    // new position.
    ASSERT_TRUE(agent->SetDestination({-5.f, 0.f, 5.f}));
    ASSERT_TRUE(RunUntilArrived(world, *agent, 10.f).arrived);
    EXPECT_LT(Flat(agent->GetTransform().GetPosition(), {-5.f, 0.f, 5.f}), 0.05f);
}

// Snapping has a limited reach: 7 m above the floor still lands on it, while 30 m below does not.
INSTANTIATE_TEST_SUITE_P(Spawns, NavSpawnTest,
                         ::testing::Values(SpawnCase{"HighAboveTheFloor", {-5.f, 7.f, 0.f}, true},
                                           SpawnCase{"JustOffTheEdge", {-14.f, 0.f, 0.f}, true},
                                           SpawnCase{"FarAway", {60.f, 0.f, 60.f}, false},
                                           SpawnCase{"DeepBelow", {-5.f, -30.f, 0.f}, false}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(NavAgentTest, ADestinationOffTheMeshDropsThePathAndBrakes) {
    navtest::BuildWallLevel();
    eng::NavAgent* agent = navtest::AddAgent({-5.f, 0.f, -8.f});
    // Beside the level, and straight below the floor (Detour alone would snap that one up).
    for (const Vector3 off : {Vector3{60.f, 0.f, 60.f}, Vector3{-5.f, -30.f, 0.f}}) {
        ASSERT_TRUE(agent->SetDestination({-5.f, 0.f, 8.f}));
        for (int i = 0; i < 40; ++i) world.Step(kFrame);
        // Makes sure that the agent is really moving, otherwise the braking check below would pass
        // for nothing.
        ASSERT_GT(agent->Velocity().Magnitude(), 1.f);

        EXPECT_FALSE(agent->SetDestination(off));
        EXPECT_FALSE(agent->HasPath());
        EXPECT_FLOAT_EQ(agent->RemainingDistance(), 0.f);
        for (int i = 0; i < 60; ++i) world.Step(kFrame);
        EXPECT_FLOAT_EQ(agent->Velocity().Magnitude(), 0.f) << "braked to a stop";
        EXPECT_TRUE(agent->IsOnNavMesh());
        // Back to the start, so that the second bad destination is tested from the same place as
        // the first.
        agent->Warp({-5.f, 0.f, -8.f});
    }
}

TEST_F(NavAgentTest, LosingTheFloorUnderAWalkingAgentEndsItsPath) {
    // The box is centred at y = -0.1 and 0.2 high, which puts its top at y = 0. It spans x from
    // -10 to 0; the island begins at x = 35, too far away for the agent to be moved onto it.
    eng::NavMeshSource* floor = navtest::AddBox({-5.f, -0.1f, 0.f}, {10.f, 0.2f, 20.f});
    eng::NavMeshSource* island = navtest::AddBox({40.f, -0.1f, 0.f}, {10.f, 0.2f, 10.f});
    eng::NavAgent* agent = navtest::AddAgent({-5.f, 0.f, -8.f});
    agent->GetGameObject().SetName("Walker");
    ASSERT_TRUE(agent->SetDestination({-5.f, 0.f, 8.f}));
    for (int i = 0; i < 30; ++i) world.Step(kFrame);

    // The floor goes; only a far island is left (the mesh is rebuilt under the agent).
    LogCapture log;
    // Compared exactly below: with no floor left the agent must freeze at once, without a braking
    // slide.
    const Vector3 held = agent->GetTransform().GetPosition();
    floor->GetGameObject().SetActive(false);
    for (int i = 0; i < 30; ++i) world.Step(kFrame);
    EXPECT_TRUE(nav.HasMesh());
    EXPECT_FALSE(agent->HasPath()) << "a path on a mesh that is gone must not stay open";
    EXPECT_FALSE(agent->IsOnNavMesh());
    EXPECT_EQ(agent->GetTransform().GetPosition(), held);
    EXPECT_EQ(log.Count("Walker"), 1);

    // No mesh at all: still no path, no crash, nothing planned.
    island->GetGameObject().SetActive(false);
    for (int i = 0; i < 5; ++i) world.Step(kFrame);
    EXPECT_FALSE(nav.HasMesh());
    EXPECT_FALSE(agent->HasPath());
    EXPECT_FALSE(agent->SetDestination({40.f, 0.f, 0.f}));
}

// With no sources there is nothing to build from. Planning has to fail, and a step with an
// unplaced agent has to be harmless.
TEST_F(NavAgentTest, NoMeshMeansNoPath) {
    eng::NavAgent* agent = navtest::AddAgent({0.f, 0.f, 0.f});
    EXPECT_FALSE(agent->SetDestination({1.f, 0.f, 1.f}));
    EXPECT_FALSE(agent->HasPath());
    world.Step(kFrame);
    EXPECT_FALSE(nav.HasMesh());
}

// One query and its expected result. The area is compared only on a hit, so its value in the
// failing cases has no effect.
struct SampleCase {
    const char* name;
    Vector3 point;
    float maxDistance;
    int areaMask;
    bool hit;
    int area;
};

class NavSampleTest : public ::testing::TestWithParam<SampleCase> {};

TEST_P(NavSampleTest, SampleNearest) {
    const SampleCase& c = GetParam();
    eng::World world;
    world.AddSystem<eng::NavMeshWorld>();
    navtest::BuildDoorLevel();
    eng::NavSample sample;
    // Filled with a value that is not zero, so that the check for the zero vector proves a failed
    // query overwrites it.
    sample.position = {9.f, 9.f, 9.f};
    EXPECT_EQ(eng::NavMesh::SampleNearest(c.point, sample, c.maxDistance, c.areaMask), c.hit);
    EXPECT_EQ(sample.hit, c.hit);
    if (c.hit) {
        EXPECT_EQ(sample.area, c.area);
        EXPECT_LE(sample.distance, c.maxDistance);
        EXPECT_NEAR(sample.position.y, 0.f, 0.05f);
    } else {
        EXPECT_EQ(sample.position, Vector3::Zero()) << "callers use the zero vector on failure";
    }
}

// With bit 8 the door lies 0.5 m below the point, within the reach of 0.6. Without it the nearest
// floor starts 1 m to the side, which makes about 1.1 m and is too far. An empty mask allows no
// area, so it fails even right on the floor.
INSTANTIATE_TEST_SUITE_P(
    Cases, NavSampleTest,
    ::testing::Values(SampleCase{"OnFloor", {-5.f, 0.5f, 3.f}, 1.f, eng::NavMesh::AllAreas, true, 0},
                      SampleCase{"OnDoorWithBit8", {0.f, 0.5f, 0.f}, 0.6f, 8, true, 3},
                      SampleCase{"DoorWithoutBit8TooFar", {0.f, 0.5f, 0.f}, 0.6f, 1, false, 0},
                      SampleCase{"FarFromMesh", {50.f, 0.f, 50.f}, 5.f, eng::NavMesh::AllAreas, false, 0},
                      SampleCase{"AboveBeyondReach", {-5.f, 4.f, 3.f}, 2.f, eng::NavMesh::AllAreas, false, 0},
                      SampleCase{"WallTopIsNotWalkable", {0.f, 2.1f, -6.f}, 1.f, eng::NavMesh::AllAreas, false, 0},
                      SampleCase{"EmptyMask", {-5.f, 0.f, 3.f}, 1.f, 0, false, 0}),
    [](const auto& p) { return std::string(p.param.name); });

// No NavMeshWorld is added to this world, so the query must fail cleanly and still reset the
// position.
TEST(NavSample, FailsWithoutANavigationSystem) {
    eng::World world;
    eng::NavSample sample;
    EXPECT_FALSE(eng::NavMesh::SampleNearest({0.f, 0.f, 0.f}, sample, 10.f, eng::NavMesh::AllAreas));
    EXPECT_EQ(sample.position, Vector3::Zero());
}

}  // namespace
