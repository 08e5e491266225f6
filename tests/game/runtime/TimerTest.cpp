// Pooled timers: by time and by frames, scaled and unscaled, one-shot and repeating, on each
// pass; recycling and stale handles; failures and owners that are gone.

#include <stdexcept>

#include "RuntimeFixture.h"
#include "engine/core/GameObject.h"
#include "game/runtime/Timer.h"
#include "game/runtime/UpdateManager.h"

using Korvane::TimerHandle;
using Korvane::TimerManager;

namespace {

// Drives pooled timers through handles: a test asks the manager for a timer, starts it, advances
// frames with Step and compares how often the callback ran. SetUp calls Startup, which registers
// the manager with the update passes; until then a started timer does not advance. The manager is
// looked up on each use instead of being stored, so a test can delete it and carry on with a new
// one.
class TimerTest : public KorvaneTest::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        timers().Startup();
    }
    static TimerManager& timers() { return TimerManager::Instance(); }
    // The callback captures the fixture, so all timers made with it in a test add to one total.
    // Tests that must tell timers apart use counters of their own.
    Korvane::TimerCallback Count() {
        return [this](eng::Object*) { ++fired; };
    }
    int fired = 0;
};

struct TimeCase {
    const char* name;
    float delay;
    bool oneShot;
    std::vector<float> frames;  // frame lengths, seconds
    // Needs an entry for each frame, as the loop indexes it by frame number.
    std::vector<int> firedAfter;  // total fired after each frame
    float leftAtEnd;
};

TEST_F(TimerTest, TimeTimersCountDownAndCarryTheOvershoot) {
    // A repeating timer adds its delay to what is left instead of restarting from it. With 1 s and
    // 0.4 s frames, 0.6, 0.2 and -0.2 are left; it fires and 0.8 remains. With 0.5 s and a 1.6 s
    // frame, -1.1 is left and one firing makes it -0.6. The next two short frames fire at -0.61
    // and -0.12, leaving 0.38, and the last two bring it to 0.36.
    const TimeCase cases[] = {
        {"repeating 1 s over 0.4 s frames", 1.f, false, {0.4f, 0.4f, 0.4f}, {0, 0, 1}, 0.8f},
        {"repeating 0.5 s after a 1.6 s frame catches up once per pass", 0.5f, false, {1.6f, 0.01f, 0.01f, 0.01f, 0.01f},
         {1, 2, 3, 3, 3}, 0.36f},
        {"one-shot 0.5 s", 0.5f, true, {0.3f, 0.3f, 0.3f}, {0, 1, 1}, 0.f},
    };
    for (const TimeCase& c : cases) {
        SCOPED_TRACE(c.name);
        fired = 0;
        TimerHandle handle = timers().GetTimer(c.delay, Count(), nullptr, c.oneShot);
        handle.Start();
        Korvane::Timer* timer = handle.Get();
        for (std::size_t i = 0; i < c.frames.size(); ++i) {
            Step(c.frames[i]);
            EXPECT_EQ(fired, c.firedAfter[i]) << "after frame " << i;
        }
        // A finished one-shot has already gone back to the pool, so its time left is checked only
        // for repeating timers.
        if (!c.oneShot) {
            EXPECT_NEAR(timer->left, c.leftAtEnd, 1e-4f);
            handle.Stop();
        }
        // A stopped timer is recycled at the end of a pass, so this frame clears it away before
        // the next case.
        Step();
    }
}

TEST_F(TimerTest, AFrameTimerStartedOnFrameTenFiresOnFrameThirteen) {
    Steps(10);
    ASSERT_EQ(eng::Time::FrameCount(), 10);
    int firedOn = -1;
    // The two flags at the end ask for a one-shot timer that counts frames instead of seconds.
    // Started on frame 10 with a delay of 3, it is due on 10 + 3 = 13.
    TimerHandle handle = timers().GetTimer(3.f, [&](eng::Object*) { firedOn = eng::Time::FrameCount(); }, nullptr,
                                           true, true);
    handle.Start();
    Steps(5);
    EXPECT_EQ(firedOn, 13);
}

TEST_F(TimerTest, UnscaledTimersRunWhileTheGameIsPaused) {
    int scaled = 0, unscaled = 0;
    timers().GetTimer(0.5f, [&](eng::Object*) { ++scaled; }, nullptr, true).Start();
    // The last flag selects unscaled time; the one before it, false here, keeps the delay in
    // seconds.
    timers().GetTimer(0.5f, [&](eng::Object*) { ++unscaled; }, nullptr, true, false, true).Start();
    eng::Time::SetTimeScale(0.f);
    Steps(40);
    EXPECT_EQ(scaled, 0);
    EXPECT_EQ(unscaled, 1);
    eng::Time::SetTimeScale(1.f);
    Steps(40);
    EXPECT_EQ(scaled, 1);
}

TEST_F(TimerTest, PauseKeepsTheTimeLeft) {
    TimerHandle handle = timers().GetTimer(1.f, Count(), nullptr, true);
    handle.Start();
    Step(0.6f);
    handle.Pause();
    Step(5.f);
    // 1 - 0.6 leaves 0.4, and the 5 s spent paused take nothing off. After Resume, 0.3 s leaves
    // 0.1 and does not fire; another 0.2 s passes zero and does.
    EXPECT_NEAR(handle.Get()->left, 0.4f, 1e-5f);
    handle.Resume();
    Step(0.3f);
    EXPECT_EQ(fired, 0);
    Step(0.2f);
    EXPECT_EQ(fired, 1);
}

TEST_F(TimerTest, AnOverTimerIsRecycledAndItsOldHandleGoesStale) {
    TimerHandle first = timers().GetTimer(0.1f, Count(), nullptr, true);
    // The address is kept only to recognise the object when the pool hands it out again.
    Korvane::Timer* object = first.Get();
    first.Start();
    Step(0.2f);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(timers().PooledCount(), 1u);
    EXPECT_FALSE(first);
    // A stale handle reads as over, so a caller polling IsOver() gets the right answer even after
    // the timer was recycled.
    EXPECT_TRUE(first.IsOver());

    int second = 0;
    TimerHandle next = timers().GetTimer(0.1f, [&](eng::Object*) { ++second; }, nullptr, true);
    EXPECT_EQ(next.Get(), object);  // the same object, handed to a new caller
    first.Stop();                   // the stale handle must not touch it
    first.Pause();
    next.Start();
    Step(0.2f);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(fired, 1);
}

TEST_F(TimerTest, StartOnAnOverTimerIsRefusedAndATimerStoppedInAPassIsRecycledAtItsEnd) {
    TimerHandle handle = timers().GetTimer(0.1f, Count(), nullptr, false);
    handle.Start();
    handle.Stop();
    handle.Start();
    // Between Stop and the next pass the handle still reaches its timer, so Start finds it over
    // and reports the refusal.
    EXPECT_EQ(Reports("You can't start a overed timer, try add a new one!"), 1u);
    Step(0.2f);
    EXPECT_EQ(fired, 0);
    EXPECT_FALSE(handle);

    // A repeating timer that stops itself from its callback fires once.
    TimerHandle self;
    // The callback captures `self` by reference, so the handle is declared first and assigned
    // before any pass can run the callback.
    self = timers().GetTimer(0.1f, [&](eng::Object*) { ++fired; self.Stop(); EXPECT_TRUE(self.IsOver()); });
    self.Start();
    Steps(3, 0.2f);
    EXPECT_EQ(fired, 1);

    // A dead timer (no callback) is recycled after its first pass.
    TimerHandle dead = timers().GetTimer(1.f, nullptr);
    EXPECT_TRUE(dead.IsOver());
    Step();
    EXPECT_FALSE(dead);
}

TEST_F(TimerTest, ATimerAskedForInACallbackStartsWithTheNextPass) {
    int inner = 0;
    timers()
        .GetTimer(0.1f,
                  [&](eng::Object*) {
                      TimerHandle h = timers().GetTimer(0.f, [&](eng::Object*) { ++inner; }, nullptr, true);
                      // The handle dies with this callback while the timer runs on, so a handle
                      // does not own its timer. Even a delay of zero waits for the next pass.
                      h.Start();
                  },
                  nullptr, true)
        .Start();
    Step(0.2f);
    EXPECT_EQ(inner, 0);
    EXPECT_EQ(timers().PendingCount(), 1u);
    Step(0.2f);
    EXPECT_EQ(inner, 1);
}

TEST_F(TimerTest, AFailingCallbackEndsItsTimerOnlyAndIsReported) {
    // Both timers repeat, as no one-shot flag is passed. A single report over three due frames
    // shows that the failing one was not called again.
    timers().GetTimer(0.1f, [](eng::Object*) { throw std::logic_error("tick broke"); }).Start();
    timers().GetTimer(0.1f, Count()).Start();
    Steps(3, 0.2f);
    EXPECT_EQ(fired, 3);
    EXPECT_EQ(Reports("Timer callback failed: std::logic_error: tick broke"), 1u);
}

TEST_F(TimerTest, ATimerWhoseOwnerIsGoneDoesNotCallBack) {
    eng::GameObject* owner = eng::GameObject::Create("Owner");
    eng::Object* seen = nullptr;
    timers().GetTimer(0.1f, [&](eng::Object* o) { seen = o; ++fired; }, owner).Start();
    Step(0.15f);
    EXPECT_EQ(seen, owner);
    eng::Object::Destroy(owner);
    // At 0.15 s the timer fired with 0.05 s left, so this 0.01 s frame, in which the owner still
    // exists, is too short to fire it again.
    Step(0.01f);  // destruction happens at the end of this frame
    Steps(3, 0.15f);
    EXPECT_EQ(fired, 1);
}

TEST_F(TimerTest, LateAndFixedTimersRunInTheirPasses) {
    int late = 0, fixed = 0;
    timers().GetLateTimer(2.f, [&](eng::Object*) { ++late; }, nullptr, true, true).Start();
    // One fixed step of 0.02 s per frame: due after the fifth.
    timers().GetFixedTimer(0.09f, [&](eng::Object*) { ++fixed; }, nullptr, false).Start();
    // The late timer counts frames, so its delay of 2 is reached here whatever their length.
    Steps(2, 0.02f);
    EXPECT_EQ(late, 1);
    Steps(3, 0.02f);
    EXPECT_EQ(fixed, 1);
    // Ten steps make 0.2 s, which holds two periods of 0.09 s but not a third.
    Steps(5, 0.02f);
    EXPECT_EQ(fixed, 2);
}

TEST_F(TimerTest, WithoutStartupNothingRunsAndASecondStartupRegistersOnce) {
    // Undoes the Startup made in SetUp. The timer started next stays waiting and fires once the
    // manager is registered again.
    timers().Dispose();
    timers().GetTimer(0.1f, Count(), nullptr, true).Start();
    Steps(3, 0.2f);
    EXPECT_EQ(fired, 0);
    timers().Startup();
    timers().Startup();
    Korvane::UpdateManager& updates = Korvane::UpdateManager::Instance();
    // A second registration would show as a count of 2 and would advance each timer twice per
    // frame.
    EXPECT_EQ(updates.UpdateCount(), 1u);
    EXPECT_EQ(updates.LateUpdateCount(), 1u);
    EXPECT_EQ(updates.FixedUpdateCount(), 1u);
    Step(0.2f);
    EXPECT_EQ(fired, 1);
}

TEST_F(TimerTest, HandlesOfADeletedManagerAreStale) {
    TimerHandle handle = timers().GetTimer(1.f, Count());
    EXPECT_TRUE(handle);
    TimerManager::DeleteInstance();
    EXPECT_FALSE(handle);
    handle.Start();  // no manager, no timer: nothing happens
    // Brings up a new manager, in which the handle from the deleted one must still find no timer.
    timers().Startup();
    EXPECT_FALSE(handle);
}

}  // namespace
