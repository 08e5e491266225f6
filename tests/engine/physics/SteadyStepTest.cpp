#include <gtest/gtest.h>

#include "tests/engine/physics/PhysicsScene.h"
#include "tests/support/AllocCounter.h"

using namespace phys;

namespace {

class CountContacts : public eng::Behaviour {
public:
    int events = 0;
    void OnTriggerEnter(eng::Collider&) override { ++events; }
    void OnTriggerExit(eng::Collider&) override { ++events; }
    void OnCollisionEnter(const eng::Collision&) override { ++events; }
    void OnCollisionExit(const eng::Collision&) override { ++events; }
};

// Falling, resting and pushed bodies, a probe sweeping through triggers: once the buffers have
// grown, a physics step with its contact events allocates nothing.
TEST(PhysicsSteadyStep, StepWithContactEventsDoesNotAllocate) {
    if (!testsupport::AllocationCountingAvailable()) GTEST_SKIP() << "allocation counting is off in this build";
    PhysicsFixture f;
    Box(*Object("Floor", {0, -0.5f, 0}), {40, 1, 40});
    CountContacts* counter = nullptr;
    for (int i = 0; i < 8; ++i) {
        eng::GameObject* zone = Object("Zone", {static_cast<float>(i) * 3.f, 1, 0});
        Box(*zone, {2, 2, 2}, true);
        counter = zone->AddComponent<CountContacts>();
    }
    for (int i = 0; i < 16; ++i) {
        eng::GameObject* ball = Object("Ball", {static_cast<float>(i % 8) * 3.f, 1.f + static_cast<float>(i / 8), 3});
        Sphere(*ball, 0.4f);
        Body(*ball);
        ball->AddComponent<CountContacts>();
    }
    eng::GameObject* probe = Object("Probe", {-3, 1, 0});
    Body(*probe, true);
    Sphere(*probe, 0.3f);
    CountContacts* probeEvents = probe->AddComponent<CountContacts>();

    auto run = [&](int steps) {
        for (int i = 0; i < steps; ++i) {
            const float x = -3.f + static_cast<float>(i % 100) * 0.3f;
            probe->GetTransform().SetPosition({x, 1, 0});
            f.physics.FixedStep(f.world);
        }
    };
    run(200);  // warm up: buffers reach their working size
    const int before = probeEvents->events;
    testsupport::AllocationScope scope;
    run(200);
    EXPECT_EQ(scope.Count(), 0u);
    EXPECT_GT(probeEvents->events - before, 20) << "the probe kept entering and leaving triggers";
    EXPECT_GT(counter->events, 0);
}

// Balls landing one after another make every few steps a larger group for the solver than any
// before. Bullet sizes some solver pools to exactly the group, which would cost an allocation
// at each new peak for as long as the scene runs; grown geometrically, the pools allocate a
// few times over the whole landing.
TEST(PhysicsSteadyStep, GrowingContactGroupsAllocateOnlyAsThePoolsDouble) {
    if (!testsupport::AllocationCountingAvailable()) GTEST_SKIP() << "allocation counting is off in this build";
    PhysicsFixture f;
    Box(*Object("Floor", {0, -0.5f, 0}), {80, 1, 80});
    constexpr int kBalls = 200;
    for (int i = 0; i < kBalls; ++i) {
        eng::GameObject* ball =
            Object("Ball", {static_cast<float>(i % 15) * 2.f, 0.6f + 0.15f * static_cast<float>(i), static_cast<float>(i / 15) * 2.f});
        Sphere(*ball, 0.4f);
        Body(*ball);
    }
    f.physics.FixedStep(f.world);  // the bodies built, the first manifolds made
    testsupport::AllocationScope scope;
    for (int i = 0; i < 200; ++i) f.physics.FixedStep(f.world);  // every ball lands, one every step or so
    EXPECT_EQ(f.physics.ContactPairCount(), static_cast<std::size_t>(kBalls));
    // The arrays that double take about 100 allocations over the landing; pools sized to each
    // new group take over 100 more.
    EXPECT_LE(scope.Count(), 140u) << "pools that grow one group at a time allocate at every landing";
}

}  // namespace
