/*
 * Exercises a state machine's refusal of wrong calls and its store of typed variables. The machine
 * takes its states as a list and passes itself to their hooks, which reach the owner through it
 * and write to the owner's log. That log then shows which hooks ran and in what order.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "framework/base/TypedVariable.h"
#include "framework/fsm/Fsm.h"

namespace {

struct Owner {
    std::vector<std::string> log;
};
using TestFsm = fw::Fsm<Owner>;

class Idle : public fw::FsmState<Owner> {
protected:
    void OnInit(TestFsm& fsm) override { fsm.Owner().log.push_back("Idle.Init"); }
    void OnLeave(TestFsm& fsm, bool isShutdown) override {
        fsm.Owner().log.push_back(isShutdown ? "Idle.Leave(shutdown)" : "Idle.Leave");
    }
    void OnDestroy(TestFsm& fsm) override { fsm.Owner().log.push_back("Idle.Destroy"); }
};
// Overrides no hook, so entering or leaving it adds nothing to the log.
class Running : public fw::FsmState<Owner> {};

// Makes new states for each machine, because the list hands over their ownership.
std::vector<std::unique_ptr<fw::FsmState<Owner>>> States() {
    std::vector<std::unique_ptr<fw::FsmState<Owner>>> states;
    states.push_back(std::make_unique<Idle>());
    states.push_back(std::make_unique<Running>());
    return states;
}

}  // namespace

TEST(Fsm, MisuseThrows) {
    eng::World world;
    Owner owner;
    EXPECT_THROW(TestFsm("empty", owner, {}), std::logic_error);
    {
        // States are addressed by type, so two of one type are refused even though they are
        // separate objects.
        std::vector<std::unique_ptr<fw::FsmState<Owner>>> twice;
        twice.push_back(std::make_unique<Running>());
        twice.push_back(std::make_unique<Running>());
        EXPECT_THROW(TestFsm("twice", owner, std::move(twice)), std::logic_error);
    }
    TestFsm fsm("m", owner, States());
    EXPECT_THROW(fsm.ChangeState<Running>(), std::logic_error);  // not running yet
    fsm.Start<Idle>();
    EXPECT_THROW(fsm.Start<Idle>(), std::logic_error);
    // A valid state type that was not in the machine's list, so there is nothing to change to.
    struct Unknown : fw::FsmState<Owner> {};
    EXPECT_THROW(fsm.ChangeState<Unknown>(), std::logic_error);
    fsm.Shutdown();
    EXPECT_THROW(fsm.ChangeState<Running>(), std::logic_error);
    // The refused machines never ran OnInit.
    EXPECT_EQ(owner.log, (std::vector<std::string>{"Idle.Init", "Idle.Leave(shutdown)", "Idle.Destroy"}));
}

TEST(Fsm, VariablesOfEachKindAndWrongKindReadsDefault) {
    Owner owner;
    TestFsm fsm("vars", owner, States());
    fsm.SetInt("i", -3);
    // Needs more than 32 bits, so a store that narrowed it to an int would fail the read below.
    fsm.SetLong("l", int64_t{1} << 40);
    // Above 127, so a signed byte would read back as a negative number.
    fsm.SetByte("b", 200);
    fsm.SetBool("flag", true);
    fsm.SetFloat("f", 0.25f);
    fsm.SetString("s", "text");
    auto object = std::make_shared<fw::VarInt>(1);
    fsm.SetObject("o", object);
    EXPECT_EQ(fsm.GetInt("i"), -3);
    EXPECT_EQ(fsm.GetLong("l"), int64_t{1} << 40);
    EXPECT_EQ(fsm.GetByte("b"), 200);
    EXPECT_TRUE(fsm.GetBool("flag"));
    EXPECT_FLOAT_EQ(fsm.GetFloat("f"), 0.25f);
    EXPECT_EQ(fsm.GetString("s"), "text");
    EXPECT_EQ(fsm.GetObject("o"), object);

    // The stored long is neither converted nor reported as an error; the caller's default 7 comes
    // back.
    EXPECT_EQ(fsm.GetInt("l", 7), 7);  // a long is not an int
    EXPECT_EQ(fsm.GetInt("missing"), 0);
    fsm.SetInt("s", 4);  // another kind replaces the variable
    EXPECT_EQ(fsm.GetInt("s"), 4);
    // The name now holds the int 4, so the old text is gone and the default is returned.
    EXPECT_EQ(fsm.GetString("s", "none"), "none");
    EXPECT_TRUE(fsm.HasData("i"));
    EXPECT_TRUE(fsm.RemoveData("i"));
    EXPECT_FALSE(fsm.HasData("i"));
}
