// The NPC kit on a small mesh: destinations and re-planning, arrival, radius, steering and
// the animator parameters, activation of a unit's parts, the two ragdoll set-ups, pose
// records, an off-mesh start and the stand-alone stats.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationWorld.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/LoadReport.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/navigation/NavMeshWorld.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "game/ai/NPC.h"
#include "game/ai/NPCController.h"
#include "game/ai/NPCStats.h"

namespace {

using namespace Korvane;
using eng::Vector3;

// One simulated frame in seconds. The fixture steps the world by this amount alone, so Run(3.f) is
// about 180 steps.
constexpr float kFrame = 1.f / 60.f;

// Records the order its unit switches it.
class PartProbe final : public eng::Behaviour, public IReactivate {
public:
    // Borrowed, not owned. It must be set before the unit is switched, because both hooks write
    // through it without a null check.
    std::vector<std::string>* log = nullptr;
    std::string name;
    void OnActive() override { log->push_back(name + ".active"); }
    void OnInactive() override { log->push_back(name + ".inactive"); }
};

class NPCKitTest : public ::testing::Test {
protected:
    // Gravity is zero, so bodies stay where they are put unless an agent or a test moves them. The
    // systems are added before the floor, so they exist by the time its mesh source does.
    NPCKitTest() {
        world.AddSystem<eng::PhysicsWorld>(Vector3{0.f, 0.f, 0.f});
        world.AddSystem<eng::NavMeshWorld>();
        world.AddSystem<eng::AnimationWorld>();
        auto* floor = eng::GameObject::Create("Floor");
        floor->GetTransform().SetPosition({0.f, -0.1f, 0.f});
        // The box is 0.2 thick and centred at y -0.1, so its top face lies at y 0. In x and z it
        // runs from -15 to 15, the limits the random-target test checks.
        floor->AddComponent<eng::NavMeshSource>()->size = {30.f, 0.2f, 30.f};
        eng::LoadReport report;
        // Parsed once per test and shared: every unit's Animator gets a raw pointer to this one
        // controller, while the fixture keeps the ownership.
        controller = eng::AnimatorController::Parse(R"({"parameters": [
            {"name": "Forward", "type": "float"}, {"name": "Turn", "type": "float"},
            {"name": "JumpLeg", "type": "float"}, {"name": "Jump", "type": "float"},
            {"name": "Crouch", "type": "bool"}, {"name": "OnGround", "type": "bool"}],
            "layers": [{"name": "Base", "defaultState": "Idle", "states": [
              {"name": "Idle", "length": 1, "loop": true}, {"name": "Attack", "length": 0.5}]}]})",
                                                    "npc.controller.json", report);
    }

    /// A unit: an NPC root with a moving child carrying capsule, agent, animator and controller.
    NPCController* AddUnit(Vector3 at, bool withRagdoll = false) {
        // The root stays at the origin and only the mover is placed, so the mover's local and
        // world positions are equal. The restore test relies on this when it compares local
        // positions.
        auto* root = eng::GameObject::Create("Unit");
        auto* mover = eng::GameObject::Create("Mover", &root->GetTransform());
        mover->GetTransform().SetPosition(at);
        auto* capsule = mover->AddComponent<eng::CapsuleCollider>();
        // Radius 0.5, height 2 and a centre at y 1 make the capsule stand on the mover's origin,
        // from y 0 to y 2. The arrival test expects Radius() to give 0.5 and half the height from
        // these numbers.
        capsule->SetRadius(0.5f);
        capsule->SetHeight(2.f);
        capsule->SetCenter({0.f, 1.f, 0.f});
        body = mover->AddComponent<eng::RigidBody>();
        body->SetUseGravity(false);
        // Kinematic, so forces and contacts do not push the body while the agent carries the
        // mover.
        body->SetKinematic(true);
        auto* agent = mover->AddComponent<eng::NavAgent>();
        agent->speed = 3.f;
        animator = mover->AddComponent<eng::Animator>();
        animator->controller = controller.get();
        if (withRagdoll) {
            auto* bones = eng::GameObject::Create("Ragdoll", &root->GetTransform());
            auto* limb = eng::GameObject::Create("Limb", &bones->GetTransform());
            limbCollider = limb->AddComponent<eng::BoxCollider>();
            limbBody = limb->AddComponent<eng::RigidBody>();
            limbBody->SetUseGravity(false);
        }
        // Added after the collider, body, agent and animator, so all of them are already on the
        // object when the controller joins it. The NPC goes on the root last, when its children
        // are complete.
        auto* c = mover->AddComponent<NPCController>();
        npc = root->AddComponent<NPC>();
        // Assigned before the first step, so the part set is known from the unit's first frame on.
        // Without it the pointer stays unset and the NPC uses its drag-based set-up.
        if (withRagdoll) npc->ragdoll = &root->GetTransform().Find("Ragdoll")->GetTransform();
        // One frame passes before a test touches the unit. It is still inactive afterwards, so
        // tests that need motion call OnActive themselves.
        world.Step(kFrame);
        return c;
    }

    // Advances in whole frames until the sum reaches the given time; zero or less steps nothing.
    // Rounding in the float sum can add a frame, so timed checks need a tolerance or some slack.
    void Run(float seconds) {
        for (float t = 0.f; t < seconds; t += kFrame) world.Step(kFrame);
    }

    eng::World world;
    std::unique_ptr<eng::AnimatorController> controller;
    // These pointers follow the unit added last: each AddUnit overwrites npc, body and animator.
    // The limb pair is set only when a ragdoll is asked for and is null otherwise.
    NPC* npc = nullptr;
    eng::RigidBody* body = nullptr;
    eng::Animator* animator = nullptr;
    eng::BoxCollider* limbCollider = nullptr;
    eng::RigidBody* limbBody = nullptr;
};

TEST_F(NPCKitTest, WakesWithTheAgentOffAndMovesOnlyOnceActive) {
    NPCController* c = AddUnit({0.f, 0.f, 0.f});
    ASSERT_NE(c->Agent(), nullptr);
    EXPECT_EQ(c->GetNPC(), npc);
    EXPECT_FALSE(c->Agent()->IsEnabled());
    // The agent moves the transform but does not rotate it. Facing is left to the controller, as
    // the steering test shows.
    EXPECT_FALSE(c->Agent()->rotateTransform);
    c->SetTarget({5.f, 0.f, 0.f});  // inactive: ignored
    EXPECT_FALSE(c->HasPath());

    c->OnActive();
    // Masking first checks that the User3 area is among the allowed ones without fixing the other
    // bits.
    EXPECT_EQ(c->Agent()->areaMask & NPCController::User3Mask, NPCController::User3Mask);
    c->SetTarget({5.f, 0.f, 0.f}, 3.f);
    EXPECT_TRUE(c->HasPath());
    // Five units at speed 3 take about 1.7 seconds, so 3 seconds leave room for speeding up and
    // slowing down.
    Run(3.f);
    EXPECT_TRUE(c->Arrived());
    // Arrived() already holds about 1.05 units from the goal. This tighter limit shows that the
    // agent goes on to the point itself.
    EXPECT_NEAR(c->GetTransform().GetPosition().x, 5.f, 0.1f);

    c->OnInactive();
    EXPECT_FALSE(c->Agent()->IsEnabled());
    EXPECT_FALSE(c->IsEnabled());
}

TEST_F(NPCKitTest, TheSameDestinationDoesNotReplanUntilTheAgentIsStopped) {
    NPCController* c = AddUnit({0.f, 0.f, 0.f});
    c->OnActive();
    const Vector3 goal{6.f, 0.f, 2.f};
    c->SetTarget(goal);
    ASSERT_TRUE(c->HasPath());
    // Drops the path on the agent directly, so the controller still remembers the goal. The next
    // SetTarget sees an equal destination and does nothing.
    c->Agent()->ResetPath();
    c->SetTarget(goal);
    EXPECT_FALSE(c->HasPath()) << "no re-plan for the destination it already has";
    c->StopAgent(true);
    // Stopping makes the unit's own position the destination. The old goal then differs from it,
    // which is why the next SetTarget plans again.
    EXPECT_EQ(c->Destination(), c->GetTransform().GetPosition());
    EXPECT_TRUE(c->Agent()->isStopped);
    c->SetTarget(goal);
    EXPECT_TRUE(c->HasPath()) << "stopping forgets the destination";
    // A new target must also lift the stop, or the agent would hold a path and not follow it.
    EXPECT_FALSE(c->Agent()->isStopped);
}

TEST_F(NPCKitTest, ArrivalIsHorizontalWithinTwiceTheRadiusAndABit) {
    NPCController* c = AddUnit({0.f, 0.f, 0.f});
    EXPECT_FLOAT_EQ(c->Radius(), 0.5f);  // standing: the capsule radius
    struct Case {
        Vector3 destination;
        bool arrived;
    };
    // With radius 0.5 the limit is 1 plus a small margin, between 1.04 and 1.06. The point (0.7,
    // 9, 0.7) counts as reached because its horizontal distance is about 0.99 and the height is
    // ignored; z -1.1 is too far although it is negative.
    const Case cases[] = {{{1.04f, 0.f, 0.f}, true},   {{1.06f, 0.f, 0.f}, false},
                          {{0.7f, 9.f, 0.7f}, true},   {{0.f, 0.f, -1.1f}, false},
                          {{0.f, -30.f, 0.f}, true}};
    for (const Case& k : cases) {
        // The unit is never activated here, so it stays at the origin. SetDestination alone
        // supplies the point that Arrived() measures against.
        c->SetDestination(k.destination);
        EXPECT_EQ(c->Arrived(), k.arrived) << k.destination.x << " " << k.destination.y << " " << k.destination.z;
    }
    c->LieDown();
    EXPECT_FLOAT_EQ(c->Radius(), 1.f);  // lying: half the height
    c->LieUp();
    EXPECT_FLOAT_EQ(c->Radius(), 0.5f);
}

TEST_F(NPCKitTest, SteeringTurnsTheBodyAndFeedsTheAnimator) {
    NPCController* c = AddUnit({0.f, 0.f, 0.f});
    c->OnActive();
    c->SetTarget({8.f, 0.f, 0.f}, 3.f);  // to the right of its forward axis
    Run(0.5f);
    // Positive yaw is a turn to the right. Half a second is only enough to see the turn begin; the
    // full 90 degrees is checked after the longer run.
    EXPECT_GT(c->GetTransform().GetEulerAngles().y, 10.f) << "turns right towards the motion";
    EXPECT_GT(animator->GetFloat("Forward"), 0.f);
    // The floor has a mesh source but no collider, so it serves navigation only.
    EXPECT_FALSE(animator->GetBool("OnGround")) << "nothing to stand on in this level";
    // Eight units at speed 3 need about 2.7 seconds, so after 4.5 seconds in total the walk is
    // over and the path is gone.
    Run(4.f);
    EXPECT_NEAR(c->GetTransform().GetEulerAngles().y, 90.f, 5.f);
    EXPECT_FALSE(c->HasPath());
}

TEST_F(NPCKitTest, ForwardIsTheSpeedOverTheRunSpeedSoWalkAndRunDiffer) {
    struct Case {
        float runSpeed;  // 0: the agent's own speed is a full stride
        float speed;
        float forward;
    };
    // Forward is speed divided by runSpeed, with 1 as the top: 1.5 / 3.5 is about 0.43, and 4 / 2
    // = 2 is cut to 1. With a run speed of 0 the agent's own speed is the divisor, so 1.5 / 1.5
    // gives 1.
    const Case cases[] = {{3.5f, 1.5f, 1.5f / 3.5f}, {3.5f, 3.5f, 1.f}, {3.5f, 0.5f, 0.5f / 3.5f},
                          {2.f, 4.f, 1.f}, {0.f, 1.5f, 1.f}};
    float x = 0.f;
    for (const Case& k : cases) {
        // Earlier units stay in the world and keep walking, so each new one gets a lane 4 units
        // further along x. The animator pointer follows the newest unit.
        NPCController* c = AddUnit({x, 0.f, -12.f});
        x += 4.f;
        c->runSpeed = k.runSpeed;
        c->OnActive();
        // The x is read after activation, which may move a unit onto the mesh: the fifth starts at
        // x 16, past the edge at 15. The way is 24 units long and the fastest unit covers at most
        // 12 in 3 seconds, so all are still moving when Forward is read.
        c->SetTarget({c->GetTransform().GetPosition().x, 0.f, 12.f}, k.speed);
        Run(3.f);  // up to speed, facing the motion, past the damping
        EXPECT_NEAR(animator->GetFloat("Forward"), k.forward, 0.05f)
            << "run " << k.runSpeed << " at " << k.speed;
    }
}

TEST_F(NPCKitTest, ARandomTargetStaysOnTheMeshAndNoMeshKeepsTheUnitStill) {
    NPCController* c = AddUnit({0.f, 0.f, 0.f});
    c->OnActive();
    for (int i = 0; i < 20; ++i) {
        // A static call that needs no unit. The result is random, hence twenty draws, each checked
        // against the mesh's edges.
        const Vector3 p = NPCController::RandomNavPosition({0.f, 0.f, 0.f}, 5.f, NPCController::WalkableMask);
        EXPECT_LE(std::abs(p.x), 15.f);
        EXPECT_LE(std::abs(p.z), 15.f);
    }
    c->SetRandomTarget(4.f, 1.5f);
    EXPECT_TRUE(c->HasPath());
    EXPECT_FLOAT_EQ(c->Agent()->speed, 1.5f);

    // Far off any mesh: sampling fails and the unit keeps its place instead of heading home.
    NPCController* lost = AddUnit({500.f, 0.f, 500.f});
    lost->OnActive();
    lost->SetRandomTarget(4.f);
    EXPECT_FALSE(lost->HasPath());
    Run(1.f);
    // Exact equality, so even the smallest drift during that second would fail.
    EXPECT_EQ(lost->GetTransform().GetPosition(), (Vector3{500.f, 0.f, 500.f}));
}

TEST_F(NPCKitTest, AUnitSpawnedJustOffTheMeshStartsOnIt) {
    NPCController* c = AddUnit({2.f, 1.5f, 2.f});  // above the floor
    c->OnActive();
    EXPECT_TRUE(c->Agent()->IsOnNavMesh());
    // The tolerance leaves room for the mesh to lie slightly off the floor's top face, but not for
    // the spawn height of 1.5.
    EXPECT_NEAR(c->GetTransform().GetPosition().y, 0.f, 0.2f);
    c->SetTarget({-4.f, 0.f, 2.f});
    EXPECT_TRUE(c->HasPath());
}

TEST_F(NPCKitTest, ActivateResetsEveryPartInactiveThenActive) {
    NPCController* c = AddUnit({0.f, 0.f, 0.f});
    std::vector<std::string> log;
    // The probe joins after the unit has woken, so a list of parts taken at wake-up would miss it.
    auto* probe = npc->GetGameObject().AddComponent<PartProbe>();
    probe->log = &log;
    probe->name = "probe";
    npc->Activate();
    EXPECT_TRUE(c->Agent()->IsEnabled());
    npc->Activate();  // already active: still reset
    EXPECT_EQ(log, (std::vector<std::string>{"probe.inactive", "probe.active", "probe.inactive", "probe.active"}));
    npc->Deactivate();
    EXPECT_EQ(log.back(), "probe.inactive");
    EXPECT_FALSE(c->Agent()->IsEnabled());
    EXPECT_FALSE(npc->IsEnabled());
}

TEST_F(NPCKitTest, RagdollWithoutPartsHoldsTheBodyByDrag) {
    NPCController* c = AddUnit({0.f, 0.f, 0.f});
    npc->Ragdoll(true);
    // With no ragdoll parts the same body and collider serve both states and only the drag
    // changes: low values let the body tumble, 999 holds it still. The collider stays on
    // throughout because there is no other to replace it.
    EXPECT_FLOAT_EQ(body->GetDrag(), 1.f);
    EXPECT_FLOAT_EQ(body->GetAngularDrag(), 0.05f);
    EXPECT_TRUE(c->GetCollider()->IsEnabled());
    npc->Ragdoll(false);
    EXPECT_FLOAT_EQ(body->GetDrag(), 999.f);
    EXPECT_FLOAT_EQ(body->GetAngularDrag(), 999.f);
    EXPECT_TRUE(c->GetCollider()->IsEnabled());
    EXPECT_TRUE(animator->IsEnabled());
}

TEST_F(NPCKitTest, RagdollPartsTakeOverFromTheAnimatedBody) {
    NPCController* c = AddUnit({0.f, 0.f, 0.f}, true);
    npc->Ragdoll(true);
    // The two sets swap: the limb gets its collider and becomes dynamic, while the capsule and the
    // animator go off. In either state just one set of colliders is on.
    EXPECT_TRUE(limbCollider->IsEnabled());
    EXPECT_FALSE(limbBody->IsKinematic());
    EXPECT_FALSE(c->GetCollider()->IsEnabled());
    EXPECT_FALSE(animator->IsEnabled());
    npc->Ragdoll(false);
    EXPECT_FALSE(limbCollider->IsEnabled());
    EXPECT_TRUE(limbBody->IsKinematic());
    EXPECT_TRUE(c->GetCollider()->IsEnabled());
    EXPECT_TRUE(animator->IsEnabled());
}

TEST_F(NPCKitTest, RestorePutsTheChildrenBackAsRecorded) {
    NPCController* c = AddUnit({1.f, 0.f, 2.f}, true);
    eng::Transform& limb = limbBody->GetTransform();
    // The root has no record, so Recycle restores the children and has no pose to return the root
    // to.
    EXPECT_FALSE(npc->HasRecord(npc->GetTransform()));
    EXPECT_TRUE(npc->HasRecord(limb));
    limb.SetLocalPosition({3.f, 4.f, 5.f});
    limb.SetLocalEulerAngles({0.f, 45.f, 0.f});
    c->GetTransform().SetLocalPosition({9.f, 0.f, 9.f});
    npc->Recycle();
    EXPECT_EQ(limb.GetLocalPosition(), Vector3());
    EXPECT_NEAR(limb.GetLocalEulerAngles().y, 0.f, 1e-3f);
    // The record holds the place AddUnit gave the mover, not zero, so a child's pose is taken
    // after it has been positioned.
    EXPECT_EQ(c->GetTransform().GetLocalPosition(), (Vector3{1.f, 0.f, 2.f}));
}

TEST_F(NPCKitTest, StatsLoseHealthFireOnDamageAndStopAtZero) {
    AddUnit({0.f, 0.f, 0.f});
    auto* stats = npc->GetGameObject().AddComponent<NPCStats>();
    // Gives the new component a frame to start before it takes damage.
    world.Step(kFrame);
    int fired = 0;
    stats->OnDamage.AddListener([&fired] { ++fired; });
    stats->ApplyDamage(30);
    EXPECT_EQ(stats->health, 70);
    stats->ApplyDamage(500);
    // Health was 70, so 500 would take it to -430; it is held at 0, and reaching 0 deactivates the
    // NPC.
    EXPECT_EQ(stats->health, 0);
    EXPECT_FALSE(npc->IsEnabled()) << "deactivated at 0";
    stats->ApplyDamage(5);
    EXPECT_EQ(fired, 2) << "no event at 0 health";
    // Damage() is random, with 1 as the lowest result and maxDamage excluded. Fifty draws make a
    // wrong bound likely to show.
    for (int i = 0; i < 50; ++i) {
        const int d = stats->Damage();
        EXPECT_GE(d, 1);
        EXPECT_LT(d, stats->maxDamage);
    }
}

}  // namespace
