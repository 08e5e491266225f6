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

// The touching pairs are merged into a second buffer each step and the two swap: a crowd of
// contacts for one step grows only the buffer that step filled. When the crowd comes back on
// a step of the other parity, nothing may be left to grow.
TEST(PhysicsSteadyStep, ContactPeakOnEitherStepParityFindsTheBuffersGrown) {
    if (!testsupport::AllocationCountingAvailable()) GTEST_SKIP() << "allocation counting is off in this build";
    PhysicsFixture f;
    constexpr int kZones = 300;  // more pairs than the buffers start with
    for (int i = 0; i < kZones; ++i) Box(*Object("Zone", {static_cast<float>(i % 20), 0, static_cast<float>(i / 20)}), {0.5f, 0.5f, 0.5f}, true);
    eng::GameObject* sweeper = Object("Sweeper", {100, 0, 0});
    Body(*sweeper, true, false);
    Box(*sweeper, {40, 1, 40});
    auto step = [&](bool over) {
        sweeper->GetTransform().SetPosition(over ? Vector3{10, 0, 7} : Vector3{100, 0, 0});
        f.physics.FixedStep(f.world);
    };
    for (int i = 0; i < 20; ++i) step(false);
    step(true);  // the peak: every buffer on its path grows
    ASSERT_EQ(f.physics.ContactPairCount(), static_cast<std::size_t>(kZones));
    step(false);
    step(false);
    testsupport::AllocationScope scope;
    step(true);  // the other parity from the first peak
    EXPECT_EQ(f.physics.ContactPairCount(), static_cast<std::size_t>(kZones));
    EXPECT_EQ(scope.Count(), 0u);
}

// Pooled objects coming and going make the number of live colliders and bodies swing: when
// more of them are live at once than ever before, nothing of theirs is new, so a step allocates
// nothing.
TEST(PhysicsSteadyStep, MoreLiveObjectsThanEverBeforeAllocateNothing) {
    if (!testsupport::AllocationCountingAvailable()) GTEST_SKIP() << "allocation counting is off in this build";
    PhysicsFixture f;
    auto shots = [](float z) {
        std::vector<eng::GameObject*> made;
        for (int i = 0; i < 10; ++i) {
            made.push_back(Object("Shot", {static_cast<float>(i) * 2.f, 0, z}));
            Body(*made.back(), true, false);
            Sphere(*made.back(), 0.1f, true);
        }
        return made;
    };
    const std::vector<eng::GameObject*> first = shots(0);
    for (int i = 0; i < 3; ++i) f.physics.FixedStep(f.world);
    for (eng::GameObject* shot : first) shot->SetActive(false);
    shots(5);
    for (int i = 0; i < 3; ++i) f.physics.FixedStep(f.world);  // every object built and settled, never all live at once
    for (eng::GameObject* shot : first) shot->SetActive(true);
    testsupport::AllocationScope scope;
    f.physics.FixedStep(f.world);
    EXPECT_EQ(scope.Count(), 0u);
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

namespace {

// A pooled projectile (a kinematic body with a trigger) is switched off and on again all the
// time: it comes back with the shape its parameters give now, reaches the same triggers, and
// its Bullet objects stay in the world, parked, rather than leaving and joining again.
TEST(PhysicsSteadyStep, ObjectsShownAgainReuseTheirBulletObjects) {
    PhysicsFixture f;
    eng::GameObject* zone = Object("Zone", {0, 0, 5});
    Box(*zone, {2, 2, 2}, true);
    CountContacts* events = zone->AddComponent<CountContacts>();
    eng::GameObject* shot = Object("Shot", {0, 0, 0});
    eng::SphereCollider* sphere = Sphere(*shot, 0.2f, true);
    Body(*shot, true, false);
    auto cycle = [&] {
        shot->SetActive(false);
        f.Step();
        shot->GetTransform().SetPosition({0, 0, 3.5f});
        shot->SetActive(true);
        f.Step();
    };
    cycle();
    EXPECT_EQ(events->events, 0);  // 0.2 m from the zone's face at 4 m: apart
    shot->SetActive(false);
    sphere->SetRadius(0.6f);  // changed while off: the shape is rebuilt when it comes back
    cycle();
    EXPECT_EQ(events->events, 1);

    if (!testsupport::AllocationCountingAvailable()) return;
    for (int i = 0; i < 5; ++i) cycle();
    testsupport::AllocationScope scope;
    cycle();
    // Parked while off, its Bullet objects keep their broadphase entries.
    EXPECT_EQ(scope.Count(), 0u);
}

}  // namespace
