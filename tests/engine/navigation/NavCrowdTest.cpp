// Agents among agents: crossing paths without overlapping, sharing a goal, and the same
// calls giving the same walk.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "tests/engine/navigation/NavTestScene.h"

namespace {

using eng::Vector3;
using navtest::kFrame;

constexpr float kOverlapTolerance = 0.05f;  // [m] contact resolution may leave this much

float Flat(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

// Pairs an agent with its goal for the checks after the run. Walk reads only the agent, and the
// caller must have set the destination.
struct Walker {
    eng::NavAgent* agent;
    Vector3 goal;
};

// Positions are stored frame by frame in walker order: with n walkers, walker i in frame f is at
// index f * n + i.
struct CrowdRun {
    float closestGap = 1e9f;  // smallest centre distance minus the radii, over every pair and frame
    float seconds = 0.f;
    bool allArrived = false;
    std::vector<Vector3> positions;  // every agent, every frame
};

// Steps the world until no walker has a path or the limit is reached. On a timeout allArrived
// stays false, while the gap and positions gathered so far are still returned.
CrowdRun Walk(eng::World& world, const std::vector<Walker>& walkers, float limit) {
    CrowdRun run;
    while (run.seconds < limit) {
        world.Step(kFrame);
        run.seconds += kFrame;
        bool moving = false;
        for (std::size_t i = 0; i < walkers.size(); ++i) {
            const eng::NavAgent& a = *walkers[i].agent;
            run.positions.push_back(a.GetTransform().GetPosition());
            moving |= a.HasPath();
            // Starting at i + 1 visits each pair once and never compares an agent with itself.
            for (std::size_t j = i + 1; j < walkers.size(); ++j) {
                const eng::NavAgent& b = *walkers[j].agent;
                // Negative when two agents overlap: centres 0.97 m apart with radii of 0.5 give
                // -0.03, which the tolerance still accepts.
                const float gap = Flat(a.GetTransform().GetPosition(), b.GetTransform().GetPosition()) - a.radius - b.radius;
                run.closestGap = std::min(run.closestGap, gap);
            }
        }
        if (!moving) {
            run.allArrived = true;
            break;
        }
    }
    return run;
}

/// `count` agents on a circle, each sent to the point opposite: every path crosses the centre.
std::vector<Walker> Swap(int count, float circle, float radius) {
    std::vector<Walker> walkers;
    for (int i = 0; i < count; ++i) {
        // Spreads the agents evenly. With two on a circle of 6 m they stand at x = 6 and x = -6
        // and meet head-on.
        const float angle = 2.f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(count);
        const Vector3 at{circle * std::cos(angle), 0.f, circle * std::sin(angle)};
        eng::NavAgent* agent = navtest::AddAgent(at);
        // Changed on an agent that already exists, but before it gets a destination or the world
        // steps.
        agent->radius = radius;
        walkers.push_back({agent, Vector3{-at.x, 0.f, -at.z}});
    }
    return walkers;
}

struct CrossCase {
    const char* name;
    int agents;
    float circle;
    float radius;
    float limit;  // [s]
};

class NavCrowdCrossTest : public ::testing::TestWithParam<CrossCase> {};

TEST_P(NavCrowdCrossTest, AgentsCrossWithoutOverlappingAndAllArrive) {
    const CrossCase& c = GetParam();
    eng::World world;
    world.AddSystem<eng::NavMeshWorld>();
    navtest::AddBox({0.f, -0.1f, 0.f}, {24.f, 0.2f, 24.f});
    const std::vector<Walker> walkers = Swap(c.agents, c.circle, c.radius);
    // All destinations are set before the first step, so the agents start together and reach the
    // centre at about the same time.
    for (const Walker& w : walkers) ASSERT_TRUE(w.agent->SetDestination(w.goal));

    const CrowdRun run = Walk(world, walkers, c.limit);
    EXPECT_TRUE(run.allArrived) << "still walking after " << c.limit << " s";
    EXPECT_GT(run.closestGap, -kOverlapTolerance) << "two agents overlapped";
    for (const Walker& w : walkers) {
        EXPECT_LT(Flat(w.agent->GetTransform().GetPosition(), w.goal), 0.05f) << w.agent->GetName();
        EXPECT_FLOAT_EQ(w.agent->Velocity().Magnitude(), 0.f);
    }
}

// The time limit grows with the crowd, since more agents have to give way to each other at the
// centre.
INSTANTIATE_TEST_SUITE_P(Crowds, NavCrowdCrossTest,
                         ::testing::Values(CrossCase{"HeadOn", 2, 6.f, 0.5f, 10.f},
                                           CrossCase{"SixThroughTheCentre", 6, 7.f, 0.5f, 20.f},
                                           CrossCase{"MixedRadii", 5, 7.f, 0.8f, 20.f},
                                           // More than the crowd's first capacity: it grows mid-run.
                                           CrossCase{"TwentyThroughTheCentre", 20, 9.f, 0.4f, 40.f}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(NavCrowd, AgentsSharingAGoalAllStopWithoutOverlapping) {
    eng::World world;
    world.AddSystem<eng::NavMeshWorld>();
    navtest::AddBox({0.f, -0.1f, 0.f}, {24.f, 0.2f, 24.f});
    const Vector3 goal{0.f, 0.f, 0.f};
    std::vector<Walker> walkers;
    // Slightly uneven starting points, so that the agents do not come in as mirror images of each
    // other.
    for (const Vector3 at : {Vector3{-6.f, 0.f, 0.f}, Vector3{6.f, 0.f, 1.f}, Vector3{0.f, 0.f, -6.f}, Vector3{1.f, 0.f, 6.f}}) {
        walkers.push_back({navtest::AddAgent(at), goal});
        ASSERT_TRUE(walkers.back().agent->SetDestination(goal));
    }
    const CrowdRun run = Walk(world, walkers, 15.f);
    EXPECT_TRUE(run.allArrived) << "an agent kept pushing for a goal another one holds";
    EXPECT_GT(run.closestGap, -kOverlapTolerance);
    // Only one agent can stand on the goal itself. The others have to settle around it, which is
    // why the allowed distance is so wide.
    for (const Walker& w : walkers) EXPECT_LT(Flat(w.agent->GetTransform().GetPosition(), goal), 2.5f);
}

TEST(NavCrowd, AWalkerPushesPastAStandingAgent) {
    eng::World world;
    world.AddSystem<eng::NavMeshWorld>();
    navtest::AddBox({0.f, -0.1f, 0.f}, {24.f, 0.2f, 24.f});
    eng::NavAgent* standing = navtest::AddAgent({0.f, 0.f, 0.f});
    eng::NavAgent* walker = navtest::AddAgent({-6.f, 0.f, 0.f});
    ASSERT_TRUE(walker->SetDestination({6.f, 0.f, 0.f}));
    // The standing agent never gets a path, so the run ends when the walker's path does. It is in
    // the list so that its gap to the walker is measured, and its empty goal is not used.
    const CrowdRun run = Walk(world, {{walker, {6.f, 0.f, 0.f}}, {standing, {}}}, 10.f);
    EXPECT_TRUE(run.allArrived);
    EXPECT_GT(run.closestGap, -kOverlapTolerance);
    EXPECT_LT(Flat(walker->GetTransform().GetPosition(), {6.f, 0.f, 0.f}), 0.05f);
    EXPECT_LT(Flat(standing->GetTransform().GetPosition(), {0.f, 0.f, 0.f}), 1.f) << "shoved far off its spot";
}

TEST(NavCrowd, TheSameCallsGiveTheSameWalk) {
    // Each call builds its own world, so nothing from the first run can carry over into the
    // second.
    auto once = [] {
        eng::World world;
        world.AddSystem<eng::NavMeshWorld>();
        navtest::BuildWallLevel();
        std::vector<Walker> walkers = Swap(6, 4.f, 0.5f);
        for (Walker& w : walkers) {
            // Shifts the circle 4.5 m towards the side of the wall opposite the goals, and does so
            // before planning so that the paths start from the new places.
            w.agent->GetTransform().SetPosition(w.agent->GetTransform().GetPosition() + Vector3{-4.5f, 0.f, 0.f});
            w.goal = {5.f, 0.f, w.goal.z};  // round the wall
            w.agent->SetDestination(w.goal);
        }
        return Walk(world, walkers, 20.f);
    };
    const CrowdRun first = once();
    const CrowdRun second = once();
    EXPECT_TRUE(first.allArrived);
    // A fatal check, because the loop below indexes both lists by the length of the first. The
    // positions are then compared exactly, since a repeated run may not differ even by rounding.
    ASSERT_EQ(first.positions.size(), second.positions.size());
    for (std::size_t i = 0; i < first.positions.size(); ++i)
        ASSERT_EQ(first.positions[i], second.positions[i]) << "differs at sample " << i;
}

}  // namespace
