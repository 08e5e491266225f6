/*
 * Tests coroutine routines resumed by frame phase, and delayed calls fired by due time, both
 * against a clock moved by hand. The first fixture advances the clock and calls the scheduler's
 * three resume passes in a fixed order; code between BeginFrame and EndFrame plays the part of
 * Update. Routines append to marks or log, and comparing those lists exactly checks order as well
 * as count. Routines and calls are grouped by the address of an owner. The second fixture advances
 * its clock and then fires, so callbacks see the new time.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/CallScheduler.h"
#include "engine/core/RoutineScheduler.h"
#include "tests/support/AllocCounter.h"

namespace eng {
namespace {

enum class Phase { Update, FixedStep, Frame, FrameEnd };

struct Mark {
    int frame;
    Phase phase;
    bool operator==(const Mark&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Mark& m) {
    // Indexed by the numeric value of Phase, so the entries must stay in the enum's order and a
    // new phase needs a name here.
    static const char* names[] = {"Update", "FixedStep", "Frame", "FrameEnd"};
    return os << "{frame " << m.frame << ", " << names[static_cast<int>(m.phase)] << "}";
}

/// Drives a scheduler through frames in engine order; exact binary-fraction step lengths keep
/// the time comparisons exact.
class RoutineSchedulerTest : public ::testing::Test {
protected:
    /// Phases 1-4: a new frame begins, time advances, fixed steps run. Update code runs after this.
    void BeginFrame(float dt = 0.125f, int fixedSteps = 1) {
        // The frame number rises before the fixed steps run, so a FixedStep wait begun in frame
        // 1's Update is marked as frame 2.
        ++clock.frameCount;
        clock.unscaledTime += dt;
        // Only this clock obeys timeScale: at 0 it stands still while unscaledTime still grows by
        // dt, which is what tells Seconds from RealSeconds.
        clock.time += dt * clock.timeScale;
        phase = Phase::FixedStep;
        for (int i = 0; i < fixedSteps; ++i) scheduler.ResumeFixedStep();
        phase = Phase::Update;
    }
    /// Phases 5-9.
    void EndFrame() {
        // The phase is set before each pass because routines read it through Now while they are
        // being resumed.
        phase = Phase::Frame;
        scheduler.ResumeFrame();
        phase = Phase::FrameEnd;
        scheduler.ResumeFrameEnd();
        phase = Phase::Update;
    }
    void RunFrames(int n, float dt = 0.125f) {
        for (int i = 0; i < n; ++i) {
            BeginFrame(dt);
            EndFrame();
        }
    }
    Mark Now() const { return {clock.frameCount, phase}; }

    // Declared before the scheduler built on it: members are constructed in this order and
    // destroyed in reverse, so the clock exists for the scheduler's whole life.
    TimeState clock;
    Phase phase = Phase::Update;
    RoutineScheduler scheduler{clock};
    std::vector<Mark> marks;
    std::vector<std::string> log;
    // Only the address counts: two separate objects are two distinct owners although their values
    // are equal.
    const int owner = 0;
    const int otherOwner = 0;
};

/// Counts live frames: put one in a routine's body.
struct FrameGuard {
    int* live;
    explicit FrameGuard(int* counter) : live(counter) { ++*live; }
    // A copy would decrement the counter a second time for a single increment.
    FrameGuard(const FrameGuard&) = delete;
    FrameGuard& operator=(const FrameGuard&) = delete;
    ~FrameGuard() { --*live; }
};

// A condition that turns true once the clock reaches a chosen frame. The clock pointer starts out
// null and must be set before the first IsDone call.
struct FlagAwaitable : Awaitable {
    const TimeState* clock = nullptr;
    int doneFromFrame = 0;
    bool IsDone() const override { return clock->frameCount >= doneFromFrame; }
};

// The wait and the callback are by-value parameters, so the coroutine frame keeps them valid
// across the suspension. The vector is only pointed to and must outlive the routine.
template <class W>
Routine WaitThenMark(W wait, std::function<Mark()> now, std::vector<Mark>* marks) {
    co_await wait;
    marks->push_back(now());
}

// Only the reference is kept in the coroutine frame, so op must outlive the wait.
Routine WaitOnReference(const Awaitable& op, std::function<Mark()> now, std::vector<Mark>* marks) {
    co_await op;
    marks->push_back(now());
}

// Runs a table of waits one after another on the same scheduler. Starting at time 0.125,
// Seconds{0.25} is due at 0.375, exactly frame 3, while Seconds{0.26} is due at 0.385 and has to
// wait for frame 4 at 0.5.
TEST_F(RoutineSchedulerTest, EachWaitResumesOnceInItsPhaseAndFrame) {
    // Every routine starts in frame 1's Update at time 0.125 (dt 0.125).
    FlagAwaitable flag;
    flag.clock = &clock;
    flag.doneFromFrame = 3;
    struct Case {
        const char* name;
        std::function<Routine()> make;
        Mark expected;
    };
    auto now = [this] { return Now(); };
    const std::vector<Case> cases = {
        {"Frame", [&] { return WaitThenMark(Wait::Frame{}, now, &marks); }, {2, Phase::Frame}},
        {"Seconds 0 still waits a frame", [&] { return WaitThenMark(Wait::Seconds{0.f}, now, &marks); }, {2, Phase::Frame}},
        {"Seconds is >= (exactly 2 frames)", [&] { return WaitThenMark(Wait::Seconds{0.25f}, now, &marks); }, {3, Phase::Frame}},
        {"Seconds just over 2 frames", [&] { return WaitThenMark(Wait::Seconds{0.26f}, now, &marks); }, {4, Phase::Frame}},
        {"RealSeconds", [&] { return WaitThenMark(Wait::RealSeconds{0.25f}, now, &marks); }, {3, Phase::Frame}},
        {"FrameEnd is the same frame", [&] { return WaitThenMark(Wait::FrameEnd{}, now, &marks); }, {1, Phase::FrameEnd}},
        {"FixedStep is the next step", [&] { return WaitThenMark(Wait::FixedStep{}, now, &marks); }, {2, Phase::FixedStep}},
        {"Until", [&] { return WaitThenMark(Wait::Until{[this] { return clock.frameCount >= 3; }}, now, &marks); }, {3, Phase::Frame}},
        {"Until already true waits a frame", [&] { return WaitThenMark(Wait::Until{[] { return true; }}, now, &marks); }, {2, Phase::Frame}},
        {"While", [&] { return WaitThenMark(Wait::While{[this] { return clock.frameCount < 4; }}, now, &marks); }, {4, Phase::Frame}},
        {"Awaitable by reference", [&] { return WaitOnReference(flag, now, &marks); }, {3, Phase::Frame}},
        {"Awaitable by pointer", [&] { return WaitThenMark(static_cast<const Awaitable*>(&flag), now, &marks); }, {3, Phase::Frame}},
        {"null Awaitable continues at once", [&] { return WaitThenMark(static_cast<const Awaitable*>(nullptr), now, &marks); }, {1, Phase::Update}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Assigned in place, because the scheduler was built on this very object; each case then
        // starts again from frame 0.
        clock = TimeState{};
        marks.clear();
        BeginFrame();
        scheduler.Start(&owner, c.make());
        EndFrame();
        // Makes six frames in all, beyond the latest expected resume in frame 4, so a second
        // resume would show up as an extra mark.
        RunFrames(5);
        ASSERT_EQ(marks.size(), 1u);
        EXPECT_EQ(marks[0], c.expected);
        EXPECT_EQ(scheduler.Count(), 0u);
    }
}

// RealSeconds is due at unscaled time 0.125 + 0.25 = 0.375, in frame 3. Scaled time stays at 0,
// short of the 0.25 the other routine waits for.
TEST_F(RoutineSchedulerTest, TimeScaleZeroHoldsSecondsButNotRealSeconds) {
    auto now = [this] { return Now(); };
    clock.timeScale = 0.f;
    BeginFrame();
    scheduler.Start(&owner, WaitThenMark(Wait::Seconds{0.25f}, now, &marks));
    scheduler.Start(&owner, WaitThenMark(Wait::RealSeconds{0.25f}, now, &marks));
    EndFrame();
    RunFrames(20);
    ASSERT_EQ(marks.size(), 1u);   // only the real-time wait
    EXPECT_EQ(marks[0], (Mark{3, Phase::Frame}));
    EXPECT_EQ(scheduler.Count(), 1u);

    clock.timeScale = 1.f;   // the scaled wait counts from its start, not from the unpause
    RunFrames(1);
    EXPECT_EQ(marks.size(), 1u);
    RunFrames(1);
    ASSERT_EQ(marks.size(), 2u);
    // Frame 1 and the 20 held frames end at frame 21 with scaled time 0; frame 22 brings it to
    // 0.125 and frame 23 to 0.25, the due time.
    EXPECT_EQ(marks[1], (Mark{23, Phase::Frame}));
}

Routine Child(std::vector<std::string>* log, bool wait) {
    log->push_back("child begins");
    if (wait) co_await Wait::Frame{};
    log->push_back("child ends");
}

Routine Parent(std::vector<std::string>* log, bool childWaits, const std::function<Mark()>* now, std::vector<Mark>* marks) {
    log->push_back("parent begins");
    co_await Child(log, childWaits);
    log->push_back("parent resumes");
    marks->push_back((*now)());
    co_await Wait::FrameEnd{};
    log->push_back("parent ends");
}

// The child's Frame wait, begun in frame 1, is due in frame 2's Frame pass. The parent gets
// control back in that same pass, and its own FrameEnd wait is then met by the end pass of frame
// 2.
TEST_F(RoutineSchedulerTest, NestedRoutineRunsAtOnceAndParentContinuesInTheSamePass) {
    const std::function<Mark()> now = [this] { return Now(); };
    BeginFrame();
    RoutineHandle h = scheduler.Start(&owner, Parent(&log, true, &now, &marks));
    EXPECT_EQ(log, (std::vector<std::string>{"parent begins", "child begins"}));
    EXPECT_TRUE(scheduler.IsRunning(h));
    EndFrame();
    BeginFrame();
    EndFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"parent begins", "child begins", "child ends", "parent resumes", "parent ends"}));
    EXPECT_EQ(marks, (std::vector<Mark>{{2, Phase::Frame}}));
    EXPECT_FALSE(scheduler.IsRunning(h));

    // A child that never waits hands back at once: the parent reaches its own first wait in Start.
    log.clear();
    marks.clear();
    scheduler.Start(&owner, Parent(&log, false, &now, &marks));
    // The last entry of the parent is absent because it is suspended on FrameEnd and no end pass
    // has run since.
    EXPECT_EQ(log, (std::vector<std::string>{"parent begins", "child begins", "child ends", "parent resumes"}));
}

Routine ThrowAfterFrame(std::vector<std::string>* log) {
    co_await Wait::Frame{};
    log->push_back("about to throw");
    throw std::runtime_error("boom");
}

// An exception leaving the child comes out of the parent's co_await, where an ordinary try block
// catches it. The next wait stands after the handler because the language does not allow co_await
// inside one.
Routine CatchChild(std::vector<std::string>* log) {
    try {
        co_await ThrowAfterFrame(log);
    } catch (const std::runtime_error& e) {
        log->push_back(std::string("parent caught ") + e.what());
    }
    co_await Wait::Frame{};
    log->push_back("parent goes on");
}

Routine Ticker(std::vector<std::string>* log, const char* name) {
    for (;;) {
        co_await Wait::Frame{};
        log->push_back(name);
    }
}

Routine ThrowAtOnce() {
    throw std::logic_error("before any wait");
    // Unreachable, but it makes the function a coroutine. Without it the call itself would throw
    // before Start received a routine.
    co_return;
}

// In frame 2 the thrower logs and ends, the throwing predicate ends its routine, CatchChild's
// child throws into its parent, and the ticker still ticks. In frame 3 the caught parent goes on
// and the ticker ticks again.
TEST_F(RoutineSchedulerTest, ExceptionEndsOnlyItsRoutine) {
    BeginFrame();
    EXPECT_FALSE(scheduler.Start(&owner, ThrowAtOnce()));
    RoutineHandle thrower = scheduler.Start(&owner, ThrowAfterFrame(&log));
    RoutineHandle badPredicate = scheduler.Start(&owner, WaitThenMark(Wait::Until{[]() -> bool { throw std::runtime_error("pred"); }},
                                                                      std::function<Mark()>{}, &marks));
    scheduler.Start(&owner, CatchChild(&log));
    RoutineHandle ticker = scheduler.Start(&owner, Ticker(&log, "tick"));
    // The child awaited by CatchChild is not counted as a routine of its own, and the one that
    // threw during Start is already gone.
    EXPECT_EQ(scheduler.Count(), 4u);
    EndFrame();
    EXPECT_NO_THROW(RunFrames(2));
    EXPECT_FALSE(scheduler.IsRunning(thrower));
    EXPECT_FALSE(scheduler.IsRunning(badPredicate));
    EXPECT_TRUE(scheduler.IsRunning(ticker));
    EXPECT_EQ(log, (std::vector<std::string>{"about to throw", "about to throw", "parent caught boom", "tick", "parent goes on", "tick"}));
    EXPECT_EQ(scheduler.Count(), 1u);
}

// Stops its own owner in the middle of a step. The running frame has to survive until the next
// wait suspends it, because the code after StopAll still uses its parameters. The spawned routine
// writes to a separate log, so a wrong resume of this one would stand out in log.
Routine StopsItsOwner(RoutineScheduler* scheduler, const void* owner, std::vector<std::string>* log, int* live,
                      std::vector<std::string>* spawnedLog) {
    FrameGuard guard(live);
    co_await Wait::Frame{};
    log->push_back("before StopAll");
    scheduler->StopAll(owner);
    log->push_back("after StopAll");   // the code up to the next wait still runs
    scheduler->Start(owner, Ticker(spawnedLog, "spawned"));   // started after the stop: survives
    co_await Wait::Frame{};
    log->push_back("never");
}

Routine Guarded(int* live) {
    FrameGuard guard(live);
    for (;;) co_await Wait::Frame{};
}

TEST_F(RoutineSchedulerTest, StopAllFromInsideItsOwnRoutineFinishesTheStepThenEnds) {
    int live = 0;
    std::vector<std::string> spawnedLog;
    BeginFrame();
    RoutineHandle self = scheduler.Start(&owner, StopsItsOwner(&scheduler, &owner, &log, &live, &spawnedLog));
    RoutineHandle sibling = scheduler.Start(&owner, Guarded(&live));
    RoutineHandle foreign = scheduler.Start(&otherOwner, Guarded(&live));
    EndFrame();
    EXPECT_EQ(live, 3);

    BeginFrame();
    EndFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"before StopAll", "after StopAll"}));
    EXPECT_FALSE(scheduler.IsRunning(self));
    EXPECT_FALSE(scheduler.IsRunning(sibling));
    EXPECT_TRUE(scheduler.IsRunning(foreign));
    EXPECT_EQ(live, 1);                                // both frames of `owner` destroyed
    EXPECT_EQ(scheduler.CountOwnedBy(&owner), 1u);     // the one started after the stop
    EXPECT_TRUE(spawnedLog.empty());                   // not resumed in the pass that started it

    RunFrames(3);
    EXPECT_EQ(log.size(), 2u);
    EXPECT_EQ(spawnedLog.size(), 3u);
    EXPECT_EQ(scheduler.Count(), 2u);

    // Stale handles stay stale when slots are reused.
    for (int i = 0; i < 4; ++i) scheduler.Start(&owner, Guarded(&live));
    EXPECT_FALSE(scheduler.IsRunning(self));
    EXPECT_FALSE(scheduler.IsRunning(sibling));
    EXPECT_FALSE(scheduler.IsRunning(RoutineHandle{}));
}

// Takes the handle by pointer because it is known only once Start has returned; the body reads it
// after the first wait, when the test has stored it. The loop would log again if the stop had no
// effect.
Routine StopsItself(RoutineScheduler* scheduler, RoutineHandle* self, std::vector<std::string>* log) {
    for (;;) {
        co_await Wait::FrameEnd{};
        log->push_back("end of frame");
        scheduler->Stop(*self);
        log->push_back("after Stop");
    }
}

Routine FrameEndOnce(std::vector<std::string>* log) {
    co_await Wait::FrameEnd{};
    log->push_back("spawned");
}

Routine SpawnsAtFrameEnd(RoutineScheduler* scheduler, const void* owner, std::vector<std::string>* log) {
    co_await Wait::FrameEnd{};
    log->push_back("spawner");
    scheduler->Start(owner, FrameEndOnce(log));
}

TEST_F(RoutineSchedulerTest, StopSelfAndWaitsBegunInAPassWaitForTheNextPass) {
    RoutineHandle self;
    BeginFrame();
    self = scheduler.Start(&owner, StopsItself(&scheduler, &self, &log));
    int fixedTicks = 0;
    // Captures nothing and takes the counter as a parameter: parameters are kept in the coroutine
    // frame, whereas captures stay in the lambda object, which the frame does not keep alive.
    auto fixedLoop = [](int* ticks) -> Routine {
        for (;;) {
            co_await Wait::FixedStep{};
            ++*ticks;
        }
    };
    scheduler.Start(&owner, fixedLoop(&fixedTicks));
    EndFrame();
    RunFrames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"end of frame", "after Stop"}));
    EXPECT_EQ(scheduler.Count(), 1u);

    // Re-suspending on FixedStep inside the fixed pass waits for the next step: one per step.
    BeginFrame(0.125f, 3);
    EXPECT_EQ(fixedTicks, 3 + 3);

    // Started inside the end-of-frame pass, a FrameEnd wait belongs to the next frame's end.
    log.clear();
    // Frame 5 has begun but not ended, so the spawner's own wait is met by the EndFrame below and
    // the spawned one by the end of frame 6.
    scheduler.Start(&owner, SpawnsAtFrameEnd(&scheduler, &owner, &log));
    EndFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"spawner"}));
    RunFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"spawner", "spawned"}));
}

Routine WaitsOnGuardedChild(int* live) {
    FrameGuard guard(live);
    // The child's Routine is a temporary of this expression and lives in the parent's frame during
    // the wait, so destroying the parent's frame reaches the child too.
    co_await Guarded(live);
}

TEST_F(RoutineSchedulerTest, StoppingAParentDestroysTheChildItWaitsOn) {
    int live = 0;
    RoutineHandle parent = scheduler.Start(&owner, WaitsOnGuardedChild(&live));
    RunFrames(2);
    EXPECT_EQ(live, 2);
    scheduler.Stop(parent);
    EXPECT_EQ(live, 0);
    EXPECT_EQ(scheduler.Count(), 0u);

    // Destroying the scheduler destroys whatever is left, nested frames included.
    {
        RoutineScheduler local(clock);
        local.Start(&owner, WaitsOnGuardedChild(&live));
        local.Start(&owner, Guarded(&live));
        EXPECT_EQ(live, 3);
    }
    EXPECT_EQ(live, 0);
}

// Keeps every kind of built-in wait and a repeating call busy through a warm-up, then counts heap
// allocations over 50 more frames.
TEST_F(RoutineSchedulerTest, SteadyStateAllocatesNothing) {
    CallScheduler calls(clock);
    int fired = 0;
    calls.ScheduleRepeating(&owner, "repeat", [&fired] { ++fired; }, 0.f, 0.125f);
    FlagAwaitable never;
    never.clock = &clock;
    // Far beyond the 60 frames run here, so these waits stay pending throughout and the empty
    // callback passed with them is not called.
    never.doneFromFrame = 1 << 30;
    auto frameLoop = [](int* n) -> Routine {
        for (;;) {
            co_await Wait::Frame{};
            co_await Wait::Seconds{0.25f};
            co_await Wait::RealSeconds{0.25f};
            co_await Wait::FrameEnd{};
            co_await Wait::FixedStep{};
            co_await Wait::Until{[n] { return *n >= 0; }};
            ++*n;
        }
    };
    int loops = 0;
    for (int i = 0; i < 64; ++i) scheduler.Start(&owner, frameLoop(&loops));
    for (int i = 0; i < 16; ++i) scheduler.Start(&owner, WaitOnReference(never, {}, &marks));
    auto frame = [&] {
        BeginFrame();
        EndFrame();
        calls.Fire();
    };
    for (int i = 0; i < 10; ++i) frame();   // warm up: vectors reach their size

    const testsupport::AllocationScope scope;
    for (int i = 0; i < 50; ++i) frame();
    // Read before the expectations, so nothing that the assertions allocate is counted.
    const std::size_t allocations = scope.Count();
    // A round takes at least 6 frames: 1 for Frame, 2 for each timed wait, none for FrameEnd and 1
    // for FixedStep. An average above five rounds shows that the loops kept turning.
    EXPECT_GT(loops, 64 * 5);
    EXPECT_EQ(fired, 60);
    if (!testsupport::AllocationCountingAvailable()) GTEST_SKIP() << "allocation counting is off in sanitizer builds";
    EXPECT_EQ(allocations, 0u);
    const testsupport::AllocationScope probe;   // a zero above means nothing, unless this counts
    const std::vector<int> one(4);
    EXPECT_EQ(probe.Count(), 1u);
}

// Logs its name after the given wait, and again with a quote mark one frame later. The name is a
// by-value parameter, so the coroutine frame holds its own string while suspended.
template <class W>
Routine LogAfter(W wait, std::vector<std::string>* log, std::string name, int* live) {
    FrameGuard guard(live);
    co_await wait;
    log->push_back(name);
    co_await Wait::Seconds{0.f};
    log->push_back(name + "'");
}

// Due times run from 0.501 (0.125 + 0.376), just past frame 4 at 0.5, up to 0.625 for A and B,
// which is exactly frame 5. Sorting by due time would put F ahead of A; the order of the Start
// calls must win instead.
TEST_F(RoutineSchedulerTest, RoutinesDueTogetherResumeInStartOrderWhateverTheirWaitOrSlot) {
    int live = 0;
    BeginFrame();   // time 0.125; every wait below is first due in frame 5 (time 0.625)
    // Free a few slots first, so later routines reuse them out of index order.
    std::vector<RoutineHandle> fillers;
    for (int i = 0; i < 4; ++i) fillers.push_back(scheduler.Start(&owner, Guarded(&live)));
    for (RoutineHandle h : fillers) scheduler.Stop(h);
    // Start order A..H; heap keys run the other way (the longest wait starts first).
    scheduler.Start(&owner, LogAfter(Wait::Seconds{0.5f}, &log, "A", &live));
    scheduler.Start(&owner, LogAfter(Wait::RealSeconds{0.5f}, &log, "B", &live));
    scheduler.Start(&owner, LogAfter(Wait::Until{[this] { return clock.frameCount >= 5; }}, &log, "C", &live));
    scheduler.Start(&owner, LogAfter(Wait::Seconds{0.45f}, &log, "D", &live));
    scheduler.Start(&owner, LogAfter(Wait::RealSeconds{0.4f}, &log, "E", &live));
    scheduler.Start(&owner, LogAfter(Wait::Seconds{0.376f}, &log, "F", &live));
    scheduler.Start(&owner, LogAfter(Wait::While{[this] { return clock.frameCount < 5; }}, &log, "G", &live));
    scheduler.Start(&owner, LogAfter(Wait::RealSeconds{0.376f}, &log, "H", &live));
    EndFrame();
    RunFrames(3);
    EXPECT_TRUE(log.empty());
    RunFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"A", "B", "C", "D", "E", "F", "G", "H"}));
    RunFrames(1);   // all re-wait Seconds{0} in the same pass: again together, again in order
    EXPECT_EQ(log, (std::vector<std::string>{"A", "B", "C", "D", "E", "F", "G", "H", "A'", "B'", "C'", "D'", "E'", "F'", "G'", "H'"}));
    EXPECT_EQ(live, 0);
    EXPECT_EQ(scheduler.Count(), 0u);
}

// Even entries wait on scaled time, odd ones on real time. Stopping 1, 2 and 5 leaves s0, r3 and
// s4, due in frames 7, 4 and 3.
TEST_F(RoutineSchedulerTest, RoutineStoppedWhileWaitingOnTimeNeverResumesAndFreesItsSlot) {
    int live = 0;
    BeginFrame();   // time 0.125
    std::vector<RoutineHandle> handles;
    for (int i = 0; i < 6; ++i) {
        const float length = 0.125f * static_cast<float>(6 - i);   // due frames 7, 6, 5, 4, 3, 2
        handles.push_back(i % 2 ? scheduler.Start(&owner, LogAfter(Wait::RealSeconds{length}, &log, "r" + std::to_string(i), &live))
                                : scheduler.Start(&owner, LogAfter(Wait::Seconds{length}, &log, "s" + std::to_string(i), &live)));
    }
    // Stop entries in the middle, at the top and at the bottom of both heaps.
    for (int i : {1, 2, 5}) scheduler.Stop(handles[static_cast<std::size_t>(i)]);
    EXPECT_EQ(live, 3);
    // Enough stopped long waits to make the scheduler sweep its heaps and start-order list.
    for (int round = 0; round < 3; ++round) {
        std::vector<RoutineHandle> churn;
        for (int i = 0; i < 100; ++i) {
            churn.push_back(i % 2 ? scheduler.Start(&owner, LogAfter(Wait::RealSeconds{1e6f}, &log, "never", &live))
                                  : scheduler.Start(&owner, LogAfter(Wait::Seconds{1e6f}, &log, "never", &live)));
        }
        for (RoutineHandle h : churn) scheduler.Stop(h);
    }
    // Stopped routines give up their frames at once, not at their due time, so only s0, r3 and s4
    // still hold guards.
    EXPECT_EQ(live, 3);
    RoutineHandle reused = scheduler.Start(&owner, LogAfter(Wait::Seconds{0.25f}, &log, "new", &live));   // due frame 3
    EXPECT_TRUE(scheduler.IsRunning(reused));
    for (int i : {1, 2, 5}) EXPECT_FALSE(scheduler.IsRunning(handles[static_cast<std::size_t>(i)]));
    EndFrame();

    std::vector<std::string> byFrame;
    for (int frame = 2; frame <= 8; ++frame) {
        log.clear();
        RunFrames(1);
        std::string joined;
        for (const std::string& name : log) joined += name + " ";
        byFrame.push_back(joined);
    }
    // One entry for each of frames 2 to 8. In frame 4, r3 comes ahead of the second waits of s4
    // and new because it was started before both.
    EXPECT_EQ(byFrame, (std::vector<std::string>{"", "s4 new ", "r3 s4' new' ", "r3' ", "", "s0 ", "s0' "}));
    EXPECT_EQ(live, 0);
    EXPECT_EQ(scheduler.Count(), 0u);
}

Routine StopsAnotherAndTakesItsSlot(RoutineScheduler* scheduler, const void* owner, const RoutineHandle* victim,
                                    std::vector<std::string>* log, int* live) {
    co_await Wait::Seconds{0.25f};
    log->push_back("stopper");
    scheduler->Stop(*victim);
    // Reuses the victim's slot; its Seconds{0} wait begins in this pass, so it waits for the next.
    scheduler->Start(owner, LogAfter(Wait::Seconds{0.f}, log, "replacement", live));
}

// Both are due at 0.125 + 0.25 = 0.375, in frame 3, and the stopper was started first, so it runs
// while the victim is already in line. The pass must neither resume the victim nor take the
// replacement in its slot for it.
TEST_F(RoutineSchedulerTest, RoutineStoppedAfterBeingGatheredForAPassIsSkipped) {
    int live = 0;
    RoutineHandle victim;
    BeginFrame();
    scheduler.Start(&owner, StopsAnotherAndTakesItsSlot(&scheduler, &owner, &victim, &log, &live));
    victim = scheduler.Start(&owner, LogAfter(Wait::Seconds{0.25f}, &log, "victim", &live));   // due in the same pass
    EndFrame();
    RunFrames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"stopper"}));
    EXPECT_FALSE(scheduler.IsRunning(victim));
    RunFrames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"stopper", "replacement", "replacement'"}));
    EXPECT_EQ(live, 0);
}

// ---- CallScheduler ------------------------------------------------------------------------------

class CallSchedulerTest : public ::testing::Test {
protected:
    /// One frame of dt seconds, then the phase-5 Fire.
    void Frame(float dt = 0.25f) {
        clock.time += dt * clock.timeScale;
        ++clock.frameCount;
        calls.Fire();
    }
    std::function<void()> Record(std::string name) {
        return [this, name] { log.push_back(name + "@" + std::to_string(clock.time)); };
    }

    TimeState clock;
    CallScheduler calls{clock};
    std::vector<std::string> log;
    const int a = 0;
    const int b = 0;
};

TEST_F(CallSchedulerTest, OnceCallsFireInDueOrderThenVanish) {
    calls.Schedule(&a, "late", Record("late"), 0.5f);
    calls.Schedule(&a, "first", Record("first"), 0.25f);
    calls.Schedule(&b, "tie", Record("tie"), 0.25f);   // same due time: scheduling order
    // A negative delay is accepted and is due at the very next Fire.
    calls.Schedule(&a, "at once", Record("at once"), -1.f);
    EXPECT_TRUE(calls.IsScheduled(&a, "late"));
    EXPECT_EQ(calls.Count(), 4u);
    Frame(0.125f);
    EXPECT_EQ(log, (std::vector<std::string>{"at once@0.125000"}));
    // Time goes from 0.125 to 1.125, past the due times 0.25, 0.25 and 0.5; each entry carries the
    // time of the Fire, not its due time.
    Frame(1.f);   // everything due at once: fired in due order within one Fire
    EXPECT_EQ(log, (std::vector<std::string>{"at once@0.125000", "first@1.125000", "tie@1.125000", "late@1.125000"}));
    EXPECT_EQ(calls.Count(), 0u);
    EXPECT_FALSE(calls.IsScheduled(&a));
    Frame();
    EXPECT_EQ(log.size(), 4u);
}

TEST_F(CallSchedulerTest, RepeatingFollowsDuePlusIntervalAndStopsWithTime) {
    calls.ScheduleRepeating(&a, "search", Record("search"), 1.f, 0.5f);
    for (int i = 0; i < 8; ++i) Frame();   // time 0.25 .. 2.0
    EXPECT_EQ(log, (std::vector<std::string>{"search@1.000000", "search@1.500000", "search@2.000000"}));

    // A long frame fires it once; the missed repeats catch up one per Fire.
    log.clear();
    Frame(1.f);   // time 3.0; due were 2.5, 3.0
    EXPECT_EQ(log.size(), 1u);
    // Time stays at 3.0, yet one run is still owed, because the next due time is the last due time
    // plus 0.5 and not the firing time plus 0.5. After this run it is 3.5, so the following Fire
    // does nothing.
    Frame(0.f);
    EXPECT_EQ(log.size(), 2u);
    Frame(0.f);
    EXPECT_EQ(log.size(), 2u);

    clock.timeScale = 0.f;
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_EQ(log.size(), 2u);
    EXPECT_TRUE(calls.IsScheduled(&a, "search"));

    // An interval that is not > 0 means one shot.
    clock.timeScale = 1.f;
    calls.Cancel(&a);
    log.clear();
    calls.ScheduleRepeating(&b, "zero", Record("zero"), 0.f, 0.f);
    Frame();
    Frame();
    EXPECT_EQ(log.size(), 1u);
    EXPECT_EQ(calls.Count(), 0u);
}

TEST_F(CallSchedulerTest, CancelByTagAndByOwner) {
    calls.ScheduleRepeating(&a, "search", Record("a.search"), 0.25f, 0.25f);
    calls.Schedule(&a, "destroy", Record("a.destroy"), 0.5f);
    calls.Schedule(&a, "destroy", Record("a.destroy2"), 0.5f);
    calls.Schedule(&b, "destroy", Record("b.destroy"), 0.5f);
    // Owner and tag must both match: this removes two calls of a and leaves b's call with the same
    // tag.
    calls.Cancel(&a, "destroy");
    EXPECT_FALSE(calls.IsScheduled(&a, "destroy"));
    EXPECT_TRUE(calls.IsScheduled(&b, "destroy"));
    Frame();
    Frame();
    // At 0.5 the repeat comes before b.destroy although it was re-armed at 0.25, after b.destroy
    // was scheduled: a repeat keeps its original place among equal due times.
    EXPECT_EQ(log, (std::vector<std::string>{"a.search@0.250000", "a.search@0.500000", "b.destroy@0.500000"}));
    calls.Cancel(&a);
    EXPECT_FALSE(calls.IsScheduled(&a));
    Frame();
    EXPECT_EQ(log.size(), 3u);
    EXPECT_EQ(calls.Count(), 0u);
}

TEST_F(CallSchedulerTest, CallsMayCancelAndScheduleWhileFiring) {
    int searches = 0;
    // Cancels itself on its second run, and cancels b's call due in the same Fire.
    calls.ScheduleRepeating(&a, "search", [&] {
        ++searches;
        EXPECT_TRUE(calls.IsScheduled(&a, "search"));   // a running repeat is still pending
        if (searches == 2) {
            // The lambda goes on to use its captures after cancelling itself, so the running
            // callable has to stay alive until it returns.
            calls.Cancel(&a);
            calls.Cancel(&b, "hit");
        }
    }, 0.25f, 0.25f);
    calls.Schedule(&b, "hit", Record("b.hit"), 0.5f);
    // Schedules a new call due at once: it must wait for the next Fire.
    calls.Schedule(&b, "chain", [&] { calls.Schedule(&b, "chained", Record("chained"), 0.f); }, 0.25f);
    // The exception must stay inside Fire and the failed call must not remain pending, or the
    // final count would not be zero.
    calls.Schedule(&b, "throws", [] { throw std::runtime_error("call failed"); }, 0.25f);
    Frame();
    EXPECT_EQ(searches, 1);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(calls.IsScheduled(&b, "chained"));
    // At 0.5 the chained call, due since 0.25, runs first; the second search then cancels hit
    // before its turn comes.
    Frame();
    EXPECT_EQ(searches, 2);
    EXPECT_EQ(log, (std::vector<std::string>{"chained@0.500000"}));
    for (int i = 0; i < 4; ++i) Frame();
    EXPECT_EQ(searches, 2);
    EXPECT_EQ(log.size(), 1u);
    EXPECT_EQ(calls.Count(), 0u);
}

TEST_F(CallSchedulerTest, ManyCallsKeepDueThenSchedulingOrderAfterCancelsFromTheMiddle) {
    struct Expected {
        float delay;
        int order;
    };
    std::vector<Expected> expected;
    for (int i = 0; i < 40; ++i) {
        // Multiplying by 7 modulo 10 yields each of the ten delays four times in 40 calls. Calls 1
        // and 11 both get 0.875, for instance, so c1 must fire before c11.
        const float delay = 0.125f * static_cast<float>((i * 7) % 10);   // scrambled, with ties
        const std::string name = "c" + std::to_string(i);
        calls.Schedule(i % 3 == 0 ? &b : &a, name, Record(name), delay);
        // Keeps what survives the cancels below: neither b's calls (multiples of 3) nor those
        // cancelled by tag (multiples of 4). That leaves 40 - 14 - 6 = 20.
        if (i % 3 != 0 && i % 4 != 0) expected.push_back({delay, i});
    }
    calls.Cancel(&b);
    // For multiples of 12 the call belonged to b, so this finds nothing under a and must change
    // nothing.
    for (int i = 0; i < 40; i += 4) calls.Cancel(&a, "c" + std::to_string(i));
    EXPECT_EQ(calls.Count(), expected.size());
    Frame(2.f);
    std::stable_sort(expected.begin(), expected.end(), [](const Expected& l, const Expected& r) { return l.delay < r.delay; });
    std::vector<std::string> want;
    for (const Expected& e : expected) want.push_back("c" + std::to_string(e.order) + "@2.000000");
    EXPECT_EQ(log, want);
    EXPECT_EQ(calls.Count(), 0u);
}

// The Fire at 1.0 runs the repeat due at 0, re-arms it for 0.25 without running it again, then
// reaches the cancel due at 0.5. The repeat must be dropped even though its slot now holds another
// call.
TEST_F(CallSchedulerTest, CancellingACatchUpRepeatSetAsideInTheSameFireDropsIt) {
    int repeats = 0;
    calls.ScheduleRepeating(&a, "repeat", [&repeats] { ++repeats; }, 0.f, 0.25f);
    // Due after the repeat's catch-up run at 0.25, which this Fire has already set aside: cancels
    // the repeat and schedules a call that takes over its freed slot.
    calls.Schedule(&b, "cancel", [this] {
        calls.Cancel(&a);
        calls.Schedule(&b, "after", Record("after"), 0.f);
    }, 0.5f);
    Frame(1.f);
    EXPECT_EQ(repeats, 1);
    EXPECT_FALSE(calls.IsScheduled(&a));
    EXPECT_EQ(calls.Count(), 1u);
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(repeats, 1);
    // The new call is due at 1.0 + 0 but was scheduled during that Fire, so it runs at the next
    // one, at 1.25.
    EXPECT_EQ(log, (std::vector<std::string>{"after@1.250000"}));
    EXPECT_EQ(calls.Count(), 0u);
}

}  // namespace
}  // namespace eng
