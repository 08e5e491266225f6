// One physics frame of ours (transform sync, drag, the Bullet step, pose write-back and contact
// events) against the bare Bullet step of an equivalent world, measured in the same run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "bench/AllocCounter.h"
#include "bench/BenchTiming.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"

namespace {

// Both worlds advance by this much per step, and both velocity phases grow by it too.
constexpr float kStep = 0.02f;
constexpr float kBallRadius = 0.4f;
constexpr float kTriggerSize = 1.f;
constexpr float kSpeed = 3.f;

/// Where things go: triggers on a grid, balls in rows over it; both worlds use the same layout.
struct Layout {
    int side;  // grid cells per row
    // Smallest square grid that holds all triggers: 500 gives a root of about 22.4, so side is 23
    // and 29 of the 529 cells stay empty.
    explicit Layout(int triggers) : side(static_cast<int>(std::ceil(std::sqrt(static_cast<double>(triggers))))) {}
    float Extent() const { return static_cast<float>(side) * 2.f; }
    // Cells are 2 apart and triggers 1 wide, leaving gaps of 1. With side 23, trigger 24 is column
    // 1, row 1, at (2, 0.5, 2).
    static btVector3 Trigger(int i, int side) {
        return {static_cast<float>(i % side) * 2.f, 0.5f, static_cast<float>(i / side) * 2.f};
    }
    // The offset of 1 puts a ball midway between four triggers. It reaches from 0.6 to 1.4 on each
    // axis, clear of the boxes that end at 0.5 and begin at 1.5, and it rests on the floor at y =
    // 0.
    static btVector3 Ball(int i, int side) {
        return {static_cast<float>(i % side) * 2.f + 1.f, kBallRadius, static_cast<float>(i / side) * 2.f + 1.f};
    }
    /// Balls circle, each with its own phase, so they keep crossing triggers.
    static btVector3 Velocity(int i, float t, float vy) {
        // A pure function of index and time, so both worlds give ball i the same direction as long
        // as their clocks agree. One radian a second at speed 3 makes a circle of radius 3, wide
        // enough to cross several triggers.
        const float a = t + static_cast<float>(i) * 0.7f;
        return {kSpeed * std::cos(a), vy, kSpeed * std::sin(a)};
    }
};

class Counter : public eng::Behaviour {
public:
    long events = 0;
    void OnTriggerEnter(eng::Collider&) override { ++events; }
    void OnTriggerExit(eng::Collider&) override { ++events; }
    void OnCollisionEnter(const eng::Collision&) override { ++events; }
};

/// Sets the body's velocity every fixed step (vertical part kept), like the player's car.
class Driver : public eng::Behaviour {
public:
    eng::RigidBody* body = nullptr;
    int index = 0;
    float t = 0.f;
    void FixedUpdate() override {
        // Advanced before use, as in BareWorld::Step; using the old value in only one of them
        // would put the two worlds a step apart.
        t += kStep;
        const btVector3 v = Layout::Velocity(index, t, body->GetVelocity().y);
        body->SetVelocity({v.x(), v.y(), v.z()});
    }
};

/// The same scene straight on Bullet.
struct BareWorld {
    // Declaration order matters: the dispatcher takes the configuration, and the world takes
    // pointers to everything above it, so each must be constructed first and destroyed later.
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    // Bullet boxes take half extents, so this equals the size of 400 x 1 x 400 given to the
    // engine's floor.
    btBoxShape floorShape{btVector3(200, 0.5f, 200)};
    btBoxShape triggerShape{btVector3(kTriggerSize / 2, kTriggerSize / 2, kTriggerSize / 2)};
    btSphereShape ballShape{kBallRadius};
    btCollisionObject floor;
    // The Bullet world keeps raw pointers to these objects. Holding them through unique_ptr keeps
    // their addresses fixed while the vector grows.
    std::vector<std::unique_ptr<btCollisionObject>> triggers;
    std::vector<std::unique_ptr<btRigidBody>> balls;
    float t = 0.f;

    BareWorld(int bodies, int triggerCount, int side) {
        world.setGravity(btVector3(0, -9.81f, 0));
        floor.setCollisionShape(&floorShape);
        floor.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
        // The mask leaves out the static group, so the floor and the triggers never form pairs
        // with each other, only with the balls.
        world.addCollisionObject(&floor, btBroadphaseProxy::StaticFilter,
                                 btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        for (int i = 0; i < triggerCount; ++i) {
            auto trigger = std::make_unique<btCollisionObject>();
            trigger->setCollisionShape(&triggerShape);
            // Overlaps are still detected but push nothing, which is how the balls can pass
            // through.
            trigger->setCollisionFlags(trigger->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
            trigger->setWorldTransform(btTransform(btQuaternion::getIdentity(), Layout::Trigger(i, side)));
            world.addCollisionObject(trigger.get(), btBroadphaseProxy::StaticFilter,
                                     btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
            triggers.push_back(std::move(trigger));
        }
        btVector3 inertia;
        // For a solid sphere of mass 1 and radius 0.4 this is 0.4 * 1 * 0.16 = 0.064 on each axis.
        // Without it the balls could not rotate.
        ballShape.calculateLocalInertia(1.f, inertia);
        for (int i = 0; i < bodies; ++i) {
            // There is no motion state, so the start pose is set on the body itself before it
            // joins the world.
            btRigidBody::btRigidBodyConstructionInfo info(1.f, nullptr, &ballShape, inertia);
            info.m_angularDamping = 0.f;
            auto ball = std::make_unique<btRigidBody>(info);
            ball->setWorldTransform(btTransform(btQuaternion::getIdentity(), Layout::Ball(i, side)));
            world.addRigidBody(ball.get());
            balls.push_back(std::move(ball));
        }
    }
    // The objects are declared after the world and so are destroyed before it. Removing them here
    // keeps the world from holding pointers to dead objects.
    ~BareWorld() {
        for (auto& b : balls) world.removeRigidBody(b.get());
        for (auto& t : triggers) world.removeCollisionObject(t.get());
        world.removeCollisionObject(&floor);
    }
    void Step() {
        t += kStep;
        for (std::size_t i = 0; i < balls.size(); ++i) {
            btRigidBody& b = *balls[i];
            b.setLinearVelocity(Layout::Velocity(static_cast<int>(i), t, b.getLinearVelocity().y()));
            // Setting a velocity does not wake a sleeping body in Bullet, and a sleeping ball
            // would be skipped, making the baseline cheaper than it should be.
            b.activate(true);
        }
        // With 0 substeps Bullet simulates exactly the time passed, once per call, without
        // accumulating or interpolating.
        world.stepSimulation(kStep, 0, kStep);
    }
};

void BM_PhysicsStep(benchmark::State& state) {
    const int bodies = static_cast<int>(state.range(0));
    const int triggerCount = static_cast<int>(state.range(1));
    const Layout layout(triggerCount);

    eng::World world;
    eng::PhysicsWorld& physics = world.AddSystem<eng::PhysicsWorld>();
    physics.SetGravity({0, -9.81f, 0});
    eng::GameObject* floor = eng::GameObject::Create("Floor");
    floor->GetTransform().SetPosition({0, -0.5f, 0});
    floor->AddComponent<eng::BoxCollider>()->SetSize({400, 1, 400});
    std::vector<Counter*> counters;
    for (int i = 0; i < triggerCount; ++i) {
        eng::GameObject* go = eng::GameObject::Create("Trigger");
        const btVector3 p = Layout::Trigger(i, layout.side);
        go->GetTransform().SetPosition({p.x(), p.y(), p.z()});
        auto* box = go->AddComponent<eng::BoxCollider>();
        box->SetSize({kTriggerSize, kTriggerSize, kTriggerSize});
        box->SetTrigger(true);
        counters.push_back(go->AddComponent<Counter>());
    }
    for (int i = 0; i < bodies; ++i) {
        eng::GameObject* go = eng::GameObject::Create("Ball");
        const btVector3 p = Layout::Ball(i, layout.side);
        go->GetTransform().SetPosition({p.x(), p.y(), p.z()});
        go->AddComponent<eng::SphereCollider>()->SetRadius(kBallRadius);
        auto* body = go->AddComponent<eng::RigidBody>();
        // Matches the zero angular damping of the bare bodies, so the balls spin alike in both
        // worlds.
        body->SetAngularDrag(0.f);
        auto* driver = go->AddComponent<Driver>();
        driver->body = body;
        driver->index = i;
        go->AddComponent<Counter>();
    }
    BareWorld bare(bodies, triggerCount, layout.side);
    // Both worlds take the same number of steps, here and in the measured loop, so their balls
    // stay in phase.
    for (int i = 0; i < 100; ++i) {  // settle, grow every buffer
        world.Step(kStep);
        bare.Step();
    }

    bench::Stopwatch theirs;
    double ourSeconds = 0.0;
    std::size_t allocs = 0;
    long steps = 0;
    long eventsBefore = 0;
    // Events from the warm-up are summed here and subtracted after the loop, leaving only those of
    // the measured steps.
    for (Counter* c : counters) eventsBefore += c->events;
    for (auto _ : state) {
        {
            bench::AllocationScope scope;
            const auto start = std::chrono::steady_clock::now();
            world.Step(kStep);
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            allocs += scope.Count();
            // The benchmark is registered with manual time, so this value is the iteration's whole
            // reported time and the bare step below stays out of it.
            state.SetIterationTime(seconds);
            ourSeconds += seconds;
        }
        // Stepped right after ours in every iteration, so a change in machine load affects both
        // sides of the ratio.
        theirs.Time([&] { bare.Step(); });
        ++steps;
    }
    long events = -eventsBefore;
    // Only the counters on the triggers are summed. Adding the balls' counters would count the
    // same crossing from both sides.
    for (Counter* c : counters) events += c->events;
    const double baseline = theirs.SecondsPerCall();
    const double oursPerStep = steps ? ourSeconds / static_cast<double>(steps) : 0.0;
    // A value of 2 means our step takes twice as long as bare Bullet; 0 means there was no
    // baseline time to divide by.
    state.counters["ratio_vs_bullet"] = baseline > 0 ? oursPerStep / baseline : 0.0;
    state.counters["allocs_per_step"] =
        bench::AllocationCountingAvailable() ? static_cast<double>(allocs) / static_cast<double>(steps) : -1.0;
    state.counters["trigger_events_per_step"] = static_cast<double>(events) / static_cast<double>(steps);
    state.counters["contact_pairs"] = static_cast<double>(physics.ContactPairCount());
}

// The order has to match the ranges read at the top of the function: 200 bodies, then 500
// triggers.
BENCHMARK(BM_PhysicsStep)->Args({200, 500})->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
