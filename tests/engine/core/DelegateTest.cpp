/*
 * Pins down when two Delegates are equal and how Event relies on that to remove listeners, even in
 * the middle of an Invoke. A delegate to a method or free function equals another one built from
 * the same parts. A wrapped lambda gets a new identity each time, shared by its copies alone. The
 * event tests record listener names in `rec`, so both the order and the set of calls are checked.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/Event.h"
#include "tests/support/AllocCounter.h"

namespace {

using eng::Delegate;
using eng::Event;
using eng::MakeDelegate;

struct Counter {
    int total = 0;
    void Add(int v) { total += v; }
    // Same signature as Add, so the method itself has to tell the two delegates apart.
    void Sub(int v) { total -= v; }
    int Get() const { return total; }
};

struct Base {
    virtual ~Base() = default;
    virtual int Hit() { return 1; }
};
struct Derived : Base {
    int Hit() override { return 2; }
};

int Twice(int v) { return v * 2; }
int Thrice(int v) { return v * 3; }

TEST(Delegate, IdentityFollowsObjectAndMethodFunctionPointerOrCopy) {
    Counter a, b;
    const Delegate<void(int)> addA(&a, &Counter::Add);
    EXPECT_EQ(addA, MakeDelegate(&a, &Counter::Add));
    EXPECT_NE(addA, MakeDelegate(&b, &Counter::Add));
    EXPECT_NE(addA, MakeDelegate(&a, &Counter::Sub));
    EXPECT_EQ(addA.Target(), &a);

    const Delegate<int()> get = MakeDelegate(static_cast<const Counter*>(&a), &Counter::Get);
    // Changed after binding: the delegate refers to the object and holds no copy of it.
    a.total = 4;
    EXPECT_EQ(get(), 4);
    EXPECT_EQ(get, MakeDelegate(static_cast<const Counter*>(&a), &Counter::Get));

    const Delegate<int(int)> twice(&Twice);
    EXPECT_EQ(twice, Delegate<int(int)>(&Twice));
    EXPECT_NE(twice, Delegate<int(int)>(&Thrice));
    EXPECT_EQ(twice.Target(), nullptr);
    EXPECT_EQ(twice(5), 10);

    auto body = [](int v) { return v + 1; };
    const Delegate<int(int)> lambda(body), copy = lambda;
    EXPECT_EQ(lambda, copy);
    EXPECT_NE(lambda, Delegate<int(int)>(body));  // same code, new identity
    EXPECT_EQ(copy(1), 2);

    const Delegate<int(int)> empty;
    EXPECT_FALSE(empty);
    EXPECT_EQ(empty, Delegate<int(int)>());
    EXPECT_NE(empty, twice);
    // Calling an empty delegate throws the same exception as an empty std::function.
    EXPECT_THROW(empty(1), std::bad_function_call);
}

TEST(Delegate, LambdasOfDifferentTypesNeverShareAnIdentity) {
    // Each lambda has its own type; a counter per type would hand both the same first id.
    eng::Delegate<void()> first([] {});
    eng::Delegate<void()> second([] {});
    eng::Delegate<void(int)> third([](int) {});
    EXPECT_FALSE(first == second);
    eng::Event<> event;
    int calls = 0;
    eng::Delegate<void()> counted([&calls] { ++calls; });
    event.AddListener(counted);
    event.AddListener(first);
    // Removal works by identity, so `counted` must stay registered and be the one that runs.
    EXPECT_TRUE(event.RemoveListener(first));
    event.Invoke();
    EXPECT_EQ(calls, 1) << "removing one lambda left the other in place";
    (void)third;
}

// Binding &Base::Hit still dispatches virtually, so the call reaches Derived and returns 2. The
// target is compared as a Base pointer.
TEST(Delegate, VirtualMethodsDispatchAndCompareByBaseMethod) {
    Derived d;
    const Delegate<int()> hit(&d, &Base::Hit);
    EXPECT_EQ(hit(), 2);
    EXPECT_EQ(hit, MakeDelegate(&d, &Base::Hit));
    EXPECT_EQ(hit.Target(), static_cast<Base*>(&d));
}

struct Recorder {
    std::vector<std::string> calls;
};

// A fixture event with named listeners that record their calls; actions run inside a listener.
class EventTest : public ::testing::Test {
protected:
    // Each call wraps a fresh lambda, so two Named("a") are not equal; keep the returned delegate
    // to remove it later. It captures the fixture and must not outlive it.
    Delegate<void(int)> Named(const std::string& name) {
        return Delegate<void(int)>([this, name](int) { rec.calls.push_back(name); });
    }
    Recorder rec;
    Event<int> event;
};

TEST_F(EventTest, RegistrationOrderAndRemovalOfTheLastOccurrence) {
    Counter counter;
    const auto a = Named("a"), b = Named("b");
    event += a;
    event += b;
    event += a;
    event.AddListener(&counter, &Counter::Add);
    EXPECT_EQ(event.Count(), 4u);

    // Leaves a, b and the counter. Removing the first "a" instead would make the log read b, a.
    EXPECT_TRUE(event.RemoveListener(a));  // the second "a"
    event.Invoke(3);
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(counter.total, 3);

    // A method delegate needn't be kept for removal, unlike a lambda, since rebuilding it gives an
    // equal one.
    EXPECT_TRUE(event.RemoveListener(MakeDelegate(&counter, &Counter::Add)));  // rebuilt, same identity
    EXPECT_FALSE(event.RemoveListener(MakeDelegate(&counter, &Counter::Add)));
    EXPECT_FALSE(event.RemoveListener(Named("a")));
    event -= a;
    event -= b;
    EXPECT_EQ(event.Count(), 0u);
}

TEST_F(EventTest, ChangesDuringInvokeApplyToTheSnapshot) {
    const auto a = Named("a"), c = Named("c"), late = Named("late");
    // Declared before it is assigned because the lambda refers to `b` in order to remove itself.
    // The event's copy shares the identity, so the removal finds it.
    Delegate<void(int)> b;
    b = Delegate<void(int)>([&](int) {
        rec.calls.push_back("b");
        event.RemoveListener(b);     // itself, while running
        event.RemoveListener(c);     // not run yet: skipped
        event.AddListener(late);     // waits for the next Invoke
        event.RemoveListener(a);     // already ran
    });
    event += a;
    event += b;
    event += c;
    event.Invoke(0);
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"a", "b"}));
    // a, b and c are gone, which leaves `late`.
    EXPECT_EQ(event.Count(), 1u);

    rec.calls.clear();
    event.Invoke(0);
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"late"}));
}

TEST_F(EventTest, RemoveAllAndNestedInvoke) {
    const auto a = Named("a"), z = Named("z");
    const Delegate<void(int)> clear([&](int) {
        rec.calls.push_back("clear");
        // Emptying the event in mid-call also skips the listeners still to come, so "z" never
        // runs.
        event.RemoveAllListeners();
    });
    event += a;
    event += clear;
    event += z;
    event.Invoke(0);
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"a", "clear"}));
    EXPECT_EQ(event.Count(), 0u);

    rec.calls.clear();
    const Delegate<void(int)> recurse([&](int depth) {
        rec.calls.push_back("r" + std::to_string(depth));
        // Depth 0 invokes the same event once more with 1, which ends the recursion. The inner
        // pass logs r1 and a before the outer one reaches its own a.
        if (depth == 0) event.Invoke(1);
    });
    event += recurse;
    event += a;
    event.Invoke(0);
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"r0", "r1", "a", "a"}));
}

TEST_F(EventTest, InvokeWithoutChangesDoesNotAllocate) {
    Counter counter;
    int hits = 0;
    event.AddListener(&counter, &Counter::Add);
    event += Delegate<void(int)>([&hits](int) { ++hits; });
    // Lets the event make any allocation it keeps for later before counting starts.
    event.Invoke(1);  // warm-up

    const testsupport::AllocationScope scope;
    for (int i = 0; i < 100; ++i) event.Invoke(1);
    // Read before the checks below, whose own allocations would otherwise be counted.
    const std::size_t allocations = scope.Count();
    // One warm-up call plus 100 counted ones.
    EXPECT_EQ(counter.total, 101);
    EXPECT_EQ(hits, 101);
    // The call totals above are still checked when counting is off; the skip covers just the
    // allocation figures.
    if (!testsupport::AllocationCountingAvailable()) GTEST_SKIP() << "allocation counting is off in sanitizer builds";
    EXPECT_EQ(allocations, 0u);
    const testsupport::AllocationScope probe;   // a zero above means nothing, unless this counts
    const std::vector<int> one(4);
    EXPECT_EQ(probe.Count(), 1u);
}

}  // namespace
