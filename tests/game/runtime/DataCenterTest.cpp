// The message center: chains in registration order, removal of the last occurrence, argument
// checks, failures, and listeners added or removed inside a broadcast.

#include <stdexcept>

#include "RuntimeFixture.h"
#include "game/runtime/DataMessageNames.h"

using Korvane::DataArgs;
using Korvane::DataCenter;

namespace {

// Checks how the message center registers, calls and drops listeners, with each listener call that
// gets through written as a short string into one shared log. The fixture takes the center that
// belongs to the test's own fresh world, so a test starts with empty chains. Tests add member
// functions of Listener or Mutator, broadcast, and compare the log with the expected order, while
// the logger's pending errors show which misuses were reported. Mutator goes one step further and
// calls back into the center from inside a running broadcast.
struct Listener {
    std::string name;
    std::vector<std::string>* log;
    void On() { log->push_back(name); }
    void OnBool(bool value) { log->push_back(name + (value ? ":true" : ":false")); }
    void OnInt(int32_t value) { log->push_back(name + ":" + std::to_string(value)); }
    void Fail() { throw std::runtime_error("listener broke"); }
};

class DataCenterTest : public KorvaneTest::RuntimeTest {
protected:
    // The base constructor has already made the world when this initializer runs, so the singleton
    // can be taken this early.
    DataCenter& center = DataCenter::Instance();
    std::vector<std::string> log;
    Listener a{"A", &log}, b{"B", &log}, c{"C", &log};
    const char* msg = Korvane::DataMessageNames::ON_MONEYDATA_CHANGED;
};

TEST_F(DataCenterTest, CallsInOrderAndRemovesTheLastOccurrence) {
    EXPECT_TRUE(center.AddListener(msg, &a, &Listener::On));
    EXPECT_TRUE(center.AddListener(msg, &b, &Listener::On));
    // The same listener may sit in a chain twice. Duplicates are not merged, so the chain is now
    // A, B, A.
    EXPECT_TRUE(center.AddListener(msg, &a, &Listener::On));
    center.Broadcast(msg);
    EXPECT_EQ(log, (std::vector<std::string>{"A", "B", "A"}));

    log.clear();
    // Takes out the later of the two entries of a: A, B, A becomes A, B. Removing the earlier one
    // would leave B, A.
    center.RemoveListener(msg, &a, &Listener::On);
    center.Broadcast(msg);
    EXPECT_EQ(log, (std::vector<std::string>{"A", "B"}));

    center.RemoveListener(msg, &c, &Listener::On);  // never added: nothing changes
    center.RemoveListener("NoSuchMessage", &a, &Listener::On);
    center.RemoveListener(msg, &a, &Listener::On);
    center.RemoveListener(msg, &b, &Listener::On);
    log.clear();
    center.Broadcast(msg);
    center.Broadcast("NoSuchMessage");
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(center.HasEntry(msg));  // the entry stays, empty
    // Removing an unknown listener and broadcasting an unknown message are both quiet; neither
    // counts as a misuse.
    EXPECT_TRUE(Korvane::Logger::PendingErrors().empty());
}

TEST_F(DataCenterTest, ArgumentsReachTheListenerAndAWrongCountCallsNobody) {
    const char* upCost = Korvane::DataMessageNames::ON_UPCOST_CHANGED;
    EXPECT_TRUE(center.AddListener(upCost, &a, &Listener::OnBool));
    center.Broadcast(upCost, {true});
    center.Broadcast(upCost, {false});
    EXPECT_EQ(log, (std::vector<std::string>{"A:true", "A:false"}));

    log.clear();
    // The listener takes one bool, so zero and two arguments both miss. Each broadcast leaves one
    // report, which makes the two counted below.
    center.Broadcast(upCost, {});
    center.Broadcast(upCost, {true, true});
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(Reports(" args error!"), 2u);
}

TEST_F(DataCenterTest, AListenerOfAnotherParameterListIsRefused) {
    const char* upCost = Korvane::DataMessageNames::ON_UPCOST_CHANGED;
    ASSERT_TRUE(center.AddListener(upCost, &a, &Listener::OnBool));
    // The first listener fixed the parameter list of this message to one bool. An int and an empty
    // list are both refused, each with a report, and the count stays at 1.
    EXPECT_FALSE(center.AddListener(upCost, &b, &Listener::OnInt));
    EXPECT_FALSE(center.AddListener(upCost, &b, &Listener::On));
    EXPECT_EQ(center.ListenerCount(upCost), 1u);
    EXPECT_EQ(Korvane::Logger::PendingErrors().size(), 2u);
    // The refused adds must leave the chain usable for the listener that was there before.
    center.Broadcast(upCost, {true});
    EXPECT_EQ(log, (std::vector<std::string>{"A:true"}));
}

TEST_F(DataCenterTest, AFailingListenerStopsTheBroadcastWithOneReport) {
    Listener failing{"F", &log};
    EXPECT_TRUE(center.AddListener(msg, &a, &Listener::On));
    EXPECT_TRUE(center.AddListener(msg, &failing, &Listener::Fail));
    EXPECT_TRUE(center.AddListener(msg, &b, &Listener::On));
    // The exception ends inside Broadcast: A has run, F throws, and B behind it is skipped.
    EXPECT_NO_THROW(center.Broadcast(msg));
    EXPECT_EQ(log, (std::vector<std::string>{"A"}));
    EXPECT_EQ(Korvane::Logger::PendingErrors().size(), 1u);
    EXPECT_EQ(Reports("listener broke"), 1u);

    // An argument of the wrong kind is the listener's failure too.
    log.clear();
    EXPECT_TRUE(center.AddListener("Count", &c, &Listener::OnInt));
    // One argument is the right count, so this gets past the count check and fails at the kind
    // instead. The float is not converted, and the body of OnInt is never entered.
    center.Broadcast("Count", {1.5f});
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(Reports("argument 0 is a float, the listener takes a int"), 1u);
}

// A listener that changes the chain while it runs: adds wait for the next broadcast; a
// removed listener that has not run yet is not called (its owner may already be gone).
struct Mutator {
    DataCenter* center;
    const char* msg;
    // May be null for a Mutator that only uses RemoveSelf, which does not read it.
    Listener* target;
    std::vector<std::string>* log;
    void AddTarget() {
        log->push_back("M");
        EXPECT_TRUE(center->AddListener(msg, target, &Listener::On));
    }
    void RemoveTarget() {
        log->push_back("M");
        center->RemoveListener(msg, target, &Listener::On);
    }
    void RemoveSelf() {
        log->push_back("M");
        // Removes the very entry that is being called at this moment, so the broadcast has to cope
        // with its current entry going away.
        center->RemoveListener(msg, this, &Mutator::RemoveSelf);
    }
};

TEST_F(DataCenterTest, ChangesDuringABroadcastTakeEffectAfterIt) {
    Mutator adder{&center, msg, &c, &log};
    EXPECT_TRUE(center.AddListener(msg, &adder, &Mutator::AddTarget));
    center.Broadcast(msg);
    EXPECT_EQ(log, (std::vector<std::string>{"M"}));
    log.clear();
    // The adder has to go before the next broadcast, or it would log M again and add c a second
    // time.
    center.RemoveListener(msg, &adder, &Mutator::AddTarget);
    center.Broadcast(msg);
    EXPECT_EQ(log, (std::vector<std::string>{"C"}));

    log.clear();
    Mutator remover{&center, msg, &c, &log};
    // c is taken out and added again behind the remover, because the case needs an entry that is
    // still ahead when it is removed.
    center.RemoveListener(msg, &c, &Listener::On);
    EXPECT_TRUE(center.AddListener(msg, &remover, &Mutator::RemoveTarget));
    EXPECT_TRUE(center.AddListener(msg, &c, &Listener::On));
    EXPECT_TRUE(center.AddListener(msg, &a, &Listener::On));
    // M runs first and removes C, which is still waiting. C is skipped, yet A behind it is
    // reached.
    center.Broadcast(msg);
    EXPECT_EQ(log, (std::vector<std::string>{"M", "A"}));

    log.clear();
    center.RemoveListener(msg, &remover, &Mutator::RemoveTarget);
    Mutator self{&center, msg, nullptr, &log};
    EXPECT_TRUE(center.AddListener(msg, &self, &Mutator::RemoveSelf));
    // The chain is A, then self. The first broadcast logs A and M, the second only A, since self
    // is gone by then.
    center.Broadcast(msg);
    center.Broadcast(msg);
    EXPECT_EQ(log, (std::vector<std::string>{"A", "M", "A"}));
}

}  // namespace
