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
    EXPECT_EQ(g_log, (std::vector<std::string>{"spawning.AfterUpdate", "late.Render", "spawning.AfterUpdate",
                                               "late.Render"}));
}
