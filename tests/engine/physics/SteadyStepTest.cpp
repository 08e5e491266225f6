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

}  // namespace
