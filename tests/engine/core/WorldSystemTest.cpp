/*
 * Checks when a system added to a world starts to run, and how long the objects a world keeps per
 * type live. The first test steps a world twice and compares the order of the entries in g_log,
 * which it clears first because that log outlives the test. The second lets two worlds go out of
 * scope and reads a local log that the context destructors write to.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"

namespace {

std::vector<std::string> g_log;

class Late : public eng::WorldSystem {
public:
    void Render(eng::World&) override { g_log.push_back("late.Render"); }
};

// Creates another system from inside a phase, as components do on first use.
class Spawning : public eng::WorldSystem {
public:
    int Order() const override { return 10; }
    void AfterUpdate(eng::World& world) override {
        g_log.push_back("spawning.AfterUpdate");
        // AfterUpdate runs again in the second step, so without this check a second Late would be
        // added.
        if (!world.GetSystem<Late>()) {
            world.AddSystem<Late>();
            EXPECT_NE(world.GetSystem<Late>(), nullptr) << "found at once";
        }
    }
};

}  // namespace

TEST(WorldSystems, AddedDuringAPhaseJoinFromTheNextPhase) {
    g_log.clear();
    eng::World world;
    world.AddSystem<Spawning>();
    world.Step(0.01f);
    world.Step(0.01f);
    // Late.Render already appears in the first step: a new system waits for the next phase, not
    // for the next frame.
    EXPECT_EQ(g_log, (std::vector<std::string>{"spawning.AfterUpdate", "late.Render", "spawning.AfterUpdate",
                                               "late.Render"}));
}

namespace {
struct Counter {
    int value = 0;
};
struct Order {
    std::vector<std::string>* log = nullptr;
    std::string name;
    ~Order() {
        if (log) log->push_back(name);
    }
};
struct First : Order {};
struct Second : Order {};
}  // namespace

TEST(WorldContexts, BelongToOneWorldAndDieNewestFirstAfterTheScenes) {
    // Declared outside the inner scope so that it still exists when the destructors push into it.
    std::vector<std::string> log;
    {
        eng::World a;
        eng::World b;
        a.Context<Counter>().value = 3;
        EXPECT_EQ(b.FindContext<Counter>(), nullptr) << "another world shares nothing";
        EXPECT_EQ(b.Context<Counter>().value, 0);
        EXPECT_EQ(&a.Context<Counter>(), a.FindContext<Counter>()) << "created once";
        First& first = a.Context<First>();
        first.log = &log;
        first.name = "first";
        Second& second = a.Context<Second>();
        second.log = &log;
        second.name = "second";
    }
    EXPECT_EQ(log, (std::vector<std::string>{"second", "first"}));
}
