// The owner-typed state machine: the order of its life-cycle hooks, changes made from inside an
// update, the shared data slots, and every kind of misuse with its message.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/ai/StateMachine.h"

namespace {

using Korvane::State;
using Korvane::StateMachine;

// The machine reaches this object through a raw pointer. Each test declares it before its machine,
// so it is destroyed after it and the hooks have a log to write to.
struct Owner {
    std::vector<std::string> log;
};
using Fsm = StateMachine<Owner>;

// Records every hook into the owner's log as "<name>.<hook>".
class Recorder : public State<Owner> {
public:
    explicit Recorder(std::string name) : m_name(std::move(name)) {}
    // Optional work for a test to run inside an update, after the hook has been logged. It is
    // empty by default and then skipped.
    std::function<void(Fsm&)> onUpdate;

protected:
    // Goes through fsm.Owner(), so each entry also proves that the owner is still set when the
    // hook runs. That includes destroy, although Owner() is null once Clear has returned.
    void Write(Fsm& fsm, const std::string& hook) { fsm.Owner()->log.push_back(m_name + "." + hook); }
    void OnInit(Fsm& fsm) override { Write(fsm, "init"); }
    void OnEnter(Fsm& fsm) override { Write(fsm, "enter"); }
    void OnUpdate(Fsm& fsm, float, float) override {
        Write(fsm, "update");
        if (onUpdate) onUpdate(fsm);
    }
    // One hook serves both exits; the flag tells a change of state from the machine being cleared.
    void OnLeave(Fsm& fsm, bool isShutdown) override { Write(fsm, isShutdown ? "shutdown" : "leave"); }
    void OnDestroy(Fsm& fsm) override { Write(fsm, "destroy"); }

private:
    std::string m_name;
};

// The machine finds states by their class, so each state in a test needs a class of its own, even
// though only the name differs.
class Patrol : public Recorder {
public:
    Patrol() : Recorder("patrol") {}
};
class Chase : public Recorder {
public:
    Chase() : Recorder("chase") {}
    using Recorder::ChangeState;  // lets a test drive the state's own helper
};
// Never put into a list of states, so it stands for a missing state in the misuse cases.
class Assault : public Recorder {
public:
    Assault() : Recorder("assault") {}
};

// Builds new objects on each call, because the machine takes ownership of the list. Its order,
// Patrol then Chase, is also the order of the init and destroy entries.
Fsm::StateList PatrolAndChase() {
    Fsm::StateList states;
    states.push_back(std::make_unique<Patrol>());
    states.push_back(std::make_unique<Chase>());
    return states;
}

using Log = std::vector<std::string>;

TEST(StateMachine, LifeCycleInOrder) {
    Owner owner;
    auto fsm = Fsm::Create("Car", &owner, PatrolAndChase());
    EXPECT_FALSE(fsm->IsDestroyed());
    EXPECT_FALSE(fsm->IsRunning());
    EXPECT_EQ(fsm->Count(), 2);
    fsm->Update(1.f, 1.f);  // not running: nothing happens
    EXPECT_EQ(owner.log, (Log{"patrol.init", "chase.init"}));

    fsm->Start<Patrol>();
    EXPECT_EQ(fsm->CurrentState(), fsm->GetState<Patrol>());
    // A search instead of an exact match, because the name also carries the enclosing namespace.
    EXPECT_NE(fsm->CurrentName().find("Patrol"), std::string::npos);
    fsm->Update(0.5f, 0.25f);
    fsm->Update(0.5f, 0.25f);
    // 0.5 + 0.5 = 1 comes from the first argument; counting the second would give 0.5.
    EXPECT_FLOAT_EQ(fsm->CurrentTime(), 1.f);  // scaled time only

    // The overload taking a type_info pointer must act like the template form used below, so both
    // are covered.
    fsm->Change(&typeid(Chase));
    EXPECT_EQ(fsm->CurrentTime(), 0.f);
    fsm->Update(0.3f, 0.3f);
    fsm->Change<Chase>();  // to the current state: leave and enter again, time restarts
    EXPECT_EQ(fsm->CurrentTime(), 0.f);

    // Clearing a running machine first leaves the current state with the shutdown flag set, then
    // destroys every state in list order. The states still see their owner and only afterwards are
    // the name, owner and count reset.
    fsm->Clear();
    EXPECT_EQ(owner.log, (Log{"patrol.init", "chase.init", "patrol.enter", "patrol.update", "patrol.update",
                              "patrol.leave", "chase.enter", "chase.update", "chase.leave", "chase.enter",
                              "chase.shutdown", "patrol.destroy", "chase.destroy"}));
    EXPECT_TRUE(fsm->IsDestroyed());
    EXPECT_FALSE(fsm->IsRunning());
    EXPECT_EQ(fsm->Count(), 0);
    EXPECT_EQ(fsm->Owner(), nullptr);
    EXPECT_EQ(fsm->Name, "");
    EXPECT_EQ(fsm->CurrentName(), "");

    // A cleared machine takes a new set of states.
    owner.log.clear();
    fsm->Init("Again", &owner, PatrolAndChase());
    fsm->Start(&typeid(Chase));
    EXPECT_EQ(owner.log, (Log{"patrol.init", "chase.init", "chase.enter"}));
}

TEST(StateMachine, ChangesFromInsideAnUpdate) {
    Owner owner;
    auto fsm = Fsm::Create("Car", &owner, PatrolAndChase());
    // The change happens at once, within Patrol's update, so leave and enter are logged straight
    // after it.
    fsm->GetState<Patrol>()->onUpdate = [](Fsm& m) { m.Change<Chase>(); };
    fsm->Start<Patrol>();
    fsm->Update(1.f, 1.f);
    EXPECT_EQ(fsm->CurrentState(), fsm->GetState<Chase>());
    // If the 1 second of this step were added after the hook, Chase would already read 1.
    EXPECT_EQ(fsm->CurrentTime(), 0.f);  // the new state's clock starts after the change
    fsm->Update(1.f, 1.f);
    // Chase has a single update entry, from the second call: a state entered during an update is
    // not updated in that same step.
    EXPECT_EQ(owner.log, (Log{"patrol.init", "chase.init", "patrol.enter", "patrol.update", "patrol.leave",
                              "chase.enter", "chase.update"}));

    // A state that clears the machine from its own update finishes that update safely.
    bool after = false;
    // This function belongs to the Chase state that Clear destroys. The state object must live
    // until the update returns, or the line after Clear would use captures that are gone.
    fsm->GetState<Chase>()->onUpdate = [&](Fsm& m) {
        m.Clear();
        after = true;
    };
    fsm->Update(1.f, 1.f);
    EXPECT_TRUE(after);
    EXPECT_TRUE(fsm->IsDestroyed());
    EXPECT_EQ(owner.log.back(), "chase.destroy");
}

TEST(StateMachine, DataSlots) {
    Owner owner;
    auto fsm = Fsm::Create("Car", &owner, PatrolAndChase());
    // A name that was never set gives an empty std::any, not an error.
    EXPECT_FALSE(fsm->GetData("Target").has_value());
    fsm->SetData("Target", 1);
    fsm->SetData("Target", 2);                     // overwrites
    fsm->SetData("target", std::string("other"));  // names are case-sensitive
    ASSERT_NE(fsm->GetData<int>("Target"), nullptr);
    EXPECT_EQ(*fsm->GetData<int>("Target"), 2);
    // The typed read gives null when the slot holds another type, so a caller cannot tell that
    // from a missing slot. The std::any_cast below would throw std::bad_any_cast instead.
    EXPECT_EQ(fsm->GetData<float>("Target"), nullptr);  // another type
    EXPECT_EQ(std::any_cast<std::string>(fsm->GetData("target")), "other");
    EXPECT_TRUE(fsm->RemoveData("Target"));
    // The result says whether there was something to remove, so repeating the call is harmless and
    // returns false.
    EXPECT_FALSE(fsm->RemoveData("Target"));
    EXPECT_FALSE(fsm->GetData("Target").has_value());
    fsm->Clear();
    EXPECT_FALSE(fsm->GetData("target").has_value());  // clearing empties the slots
}

TEST(StateMachine, MisuseRaisesItsMessage) {
    // Each misuse gets a machine that is already running in Patrol, and the message must match in
    // full.
    struct Case {
        const char* what;
        std::function<void(Fsm&, Owner&)> misuse;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"init without states", [](Fsm& m, Owner& o) { m.Init("Car", &o, {}); }, "FSM states is invalid."},
        {"init with a null state",
         [](Fsm& m, Owner& o) {
             Fsm::StateList states;
             states.push_back(nullptr);
             m.Init("Car", &o, std::move(states));
         },
         "FSM states is invalid."},
        {"start twice", [](Fsm& m, Owner&) { m.Start<Patrol>(); }, "FSM is running, can not start again."},
        {"start twice by type", [](Fsm& m, Owner&) { m.Start(&typeid(Chase)); },
         "FSM is running, can not start again."},
        {"start without a type",
         [](Fsm& m, Owner& o) {
             // Clear and Init leave the machine initialised but not started, which takes the
             // "start twice" error out of play for this case.
             m.Clear();
             m.Init("Car", &o, PatrolAndChase());
             m.Start(nullptr);
         },
         "State type is invalid."},
        {"start a missing state",
         [](Fsm& m, Owner& o) {
             m.Clear();
             m.Init("Car", &o, PatrolAndChase());
             m.Start<Assault>();
         },
         "FSM 'Car' can not start state '(anonymous namespace)::Assault' which is not exist."},
        {"change before start",
         [](Fsm& m, Owner& o) {
             m.Clear();
             m.Init("Car", &o, PatrolAndChase());
             // Initialised but never started, so there is no current state to leave.
             m.Change<Chase>();
         },
         "Current state is invalid."},
        {"change to a missing state", [](Fsm& m, Owner&) { m.Change<Assault>(); },
         "FSM 'Car' can not change state to '(anonymous namespace)::Assault' which is not exist."},
        {"change without a type", [](Fsm& m, Owner&) { m.Change(nullptr); }, "State type is invalid."},
        {"look up without a type", [](Fsm& m, Owner&) { (void)m.HasState(nullptr); },
         "State type is invalid."},
        {"state helper without a machine",
         [](Fsm& m, Owner&) { m.GetState<Chase>()->ChangeState(nullptr, &typeid(Patrol)); },
         "FSM is invalid."},
        {"state helper without a type", [](Fsm& m, Owner&) { m.GetState<Chase>()->ChangeState(&m, nullptr); },
         "State type is invalid."},
        {"empty data name", [](Fsm& m, Owner&) { m.SetData("", 1); }, "Data name is invalid."},
        {"empty name read", [](Fsm& m, Owner&) { (void)m.GetData(""); }, "Data name is invalid."},
        {"empty name removed", [](Fsm& m, Owner&) { (void)m.RemoveData(""); }, "Data name is invalid."},
        {"no results list", [](Fsm& m, Owner&) { m.GetAllStates(nullptr); }, "Results is invalid."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new owner and machine for each case, since several cases clear the machine they are
        // given.
        Owner owner;
        auto fsm = Fsm::Create("Car", &owner, PatrolAndChase());
        fsm->Start<Patrol>();
        try {
            c.misuse(*fsm, owner);
            // Reached only if the misuse raised nothing. An exception of another type is not
            // caught below and fails the whole test.
            ADD_FAILURE() << "no error";
        } catch (const std::logic_error& e) {
            // The expected text is a std::string, so this compares characters and not pointers.
            EXPECT_EQ(e.what(), c.message);
        }
    }

    // A failed start keeps the running state; a duplicate class fails on the second instance
    // and leaves the first registered and initialised.
    Owner owner;
    auto fsm = Fsm::Create("Car", &owner, PatrolAndChase());
    fsm->Start<Patrol>();
    EXPECT_THROW(fsm->Start<Chase>(), std::logic_error);
    EXPECT_EQ(fsm->CurrentState(), fsm->GetState<Patrol>());

    // Built empty and initialised by hand. If Create threw, there would be no machine left to
    // examine.
    Fsm twice;
    Fsm::StateList states;
    states.push_back(std::make_unique<Patrol>());
    states.push_back(std::make_unique<Patrol>());
    // Removes the entries of the machine above, which shares this owner.
    owner.log.clear();
    try {
        twice.Init("Twice", &owner, std::move(states));
        ADD_FAILURE() << "no error";
    } catch (const std::logic_error& e) {
        EXPECT_EQ(std::string(e.what()),
                  "FSM 'Twice' state '(anonymous namespace)::Patrol' is already exist.");
    }
    // Init registers and initialises the states one at a time, so the first Patrol is complete
    // before the second is refused. Nothing is rolled back.
    EXPECT_EQ(twice.Count(), 1);
    EXPECT_EQ(owner.log, (Log{"patrol.init"}));
}

}  // namespace
