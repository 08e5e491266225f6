// The world clock: the running sums of frame times.

#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/World.h"

TEST(Clock, AMillionFramesSumToTheirExactGameTime) {
    eng::World world;
    constexpr int kFrames = 1'000'000;
    const float dt = 1.f / 60.f;
    for (int i = 0; i < kFrames; ++i) world.Step(dt);
    const eng::TimeState& clock = world.Clock();
    const double exact = static_cast<double>(dt) * kFrames;  // 16666.67 s (a float sum gets 16626)
    EXPECT_NEAR(clock.time, exact, 1e-6 * exact);
    EXPECT_NEAR(clock.unscaledTime, exact, 1e-6 * exact);
    EXPECT_NEAR(clock.fixedTime, exact, 0.02 + 1e-6 * exact) << "physics steps keep pace with the frames";
    EXPECT_EQ(clock.frameCount, kFrames);
    EXPECT_FLOAT_EQ(eng::Time::GetTime(), static_cast<float>(exact)) << "the facade rounds the double sum";
}

namespace {
// Waits 0.05 s and then a scheduled call 0.05 s later, counting the frames each took.
class LateWaiter : public eng::Behaviour {
public:
    int routineFrames = -1;
    int callFrames = -1;
    void Start() override { StartRoutine(Wait()); }

private:
    eng::Routine Wait() {
        const int begin = eng::Time::FrameCount();
        co_await eng::Wait::Seconds{0.05f};
        routineFrames = eng::Time::FrameCount() - begin;
        const int callBegin = eng::Time::FrameCount();
        ScheduleCall("later", [this, callBegin] { callFrames = eng::Time::FrameCount() - callBegin; }, 0.05f);
    }
};
}  // namespace

TEST(Clock, WaitsAndCallsKeepTheirLengthLateInALongRun) {
    eng::World world;
    world.Clock().time = 1e7;  // ~4 months of play: a float clock steps by a whole second here
    world.Clock().unscaledTime = 1e7;
    auto* waiter = eng::GameObject::Create("waiter")->AddComponent<LateWaiter>();
    for (int i = 0; i < 20; ++i) world.Step(1.f / 60.f);
    EXPECT_EQ(waiter->routineFrames, 3);
    EXPECT_EQ(waiter->callFrames, 3);
}
