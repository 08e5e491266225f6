/*
 * Runs small scenes one physics step at a time and compares the callbacks received with an exact
 * expected sequence. Listeners attached with Listen append lines such as
 * "zone.TriggerEnter(Probe)" to one shared log, so the log holds the order of calls across
 * objects. A test changes transforms, flags or object lifetimes, steps, then checks the log,
 * clearing it first where only the latest step matters. Between them the tests fix who is told, in
 * what order, and which ways of ending a contact stay silent.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsScene.h"

using namespace phys;
using Log = std::vector<std::string>;

namespace {

/// Zone: static 2 m trigger box at the origin. Probe: kinematic body with a 0.25 m sphere,
/// moved by its transform. Rock: static sphere inside the zone (never an event: no body).
class ContactScene : public PhysicsFixture {
public:
    // The zone spans -1 to 1 on each axis and the probe starts at x = -5, well clear of it. The
    // zone is made before the probe, and its callbacks come first in the expected logs.
    ContactScene() {
        zone = Object("Zone", {});
        zoneCollider = Box(*zone, {2, 2, 2}, true);
        Listen(*zone, log, "zone");
        eng::GameObject* rock = Object("Rock", {0, 0.5f, 0});
        Sphere(*rock, 0.25f);
        Listen(*rock, log, "rock");
        probe = Object("Probe", kOutside);
        Body(*probe, true);
        probeCollider = Sphere(*probe, 0.25f);
        Listen(*probe, log, "probe");
    }
    static constexpr Vector3 kOutside{-5, 0, 0};
    Log log;
    eng::GameObject* zone;
    eng::BoxCollider* zoneCollider;
    eng::GameObject* probe;
    eng::SphereCollider* probeCollider;
};

// Rows run on one scene and build on the state left by those before, so moving a row can change
// what later ones should expect.
struct ScriptStep {
    const char* what;
    std::function<void(ContactScene&)> action;
    Log expected;  // events of the one physics step after the action
};

const Log kEnter{"zone.TriggerEnter(Probe)", "probe.TriggerEnter(Zone)"};
const Log kExit{"zone.TriggerExit(Probe)", "probe.TriggerExit(Zone)"};
void MoveIn(ContactScene& s) { s.probe->GetTransform().SetPosition({0.5f, 0, 0}); }

// Only moving apart gives an exit. Disabling, deactivating, destroying or changing the trigger
// flag drops the pair without one, and because the pair is forgotten, coming back while still
// inside is reported as a new enter. Destroy takes effect late, so the last row steps once more
// after the object is gone.
const ScriptStep kScript[] = {
    {"nothing touches yet", [](ContactScene&) {}, {}},
    {"probe moves in: both sides hear it", MoveIn, kEnter},
    {"staying inside is silent", [](ContactScene&) {}, {}},
    {"probe moves out", [](ContactScene& s) { s.probe->GetTransform().SetPosition(ContactScene::kOutside); }, kExit},
    {"back in", MoveIn, kEnter},
    {"disabled collider: no exit", [](ContactScene& s) { s.probeCollider->SetEnabled(false); }, {}},
    {"enabled again inside: enter", [](ContactScene& s) { s.probeCollider->SetEnabled(true); }, kEnter},
    {"zone made solid: dropped silently, kinematic vs static is nothing",
     [](ContactScene& s) { s.zoneCollider->SetTrigger(false); },
     {}},
    {"zone a trigger again: enter", [](ContactScene& s) { s.zoneCollider->SetTrigger(true); }, kEnter},
    {"probe deactivated: no exit", [](ContactScene& s) { s.probe->SetActive(false); }, {}},
    {"reactivated inside: enter", [](ContactScene& s) { s.probe->SetActive(true); }, kEnter},
    {"probe destroyed: still there this frame, silent", [](ContactScene& s) { eng::Object::Destroy(s.probe); }, {}},
    {"gone: no exit", [](ContactScene&) {}, {}},
};

TEST(PhysicsContacts, ScriptedTriggerSequence) {
    ContactScene scene;
    for (const ScriptStep& step : kScript) {
        SCOPED_TRACE(step.what);
        scene.log.clear();
        step.action(scene);
        scene.Step();
        EXPECT_EQ(scene.log, step.expected);
    }
    // A destroyed probe must not leave its pair behind, which the log alone would not show.
    EXPECT_EQ(scene.physics.ContactPairCount(), 0u);
}

TEST(PhysicsContacts, ExitsFollowPairCreationOrderAndSameStepEntersFollowCreation) {
    PhysicsFixture f;
    Log log;
    Listen(*Object("Zone", {}), log, "zone")->GetGameObject().AddComponent<eng::BoxCollider>()->SetTrigger(true);
    // B's collider is created first, so it sorts first; A still enters first.
    eng::GameObject* b = Object("B", {-5, 0, 0});
    eng::GameObject* a = Object("A", {-5, 0, 0});
    for (eng::GameObject* go : {b, a}) {
        Body(*go, true);
        Sphere(*go, 0.1f);
    }
    f.Step();
    // A enters one step before B, so the zone's pair with A is the older one although B's collider
    // came first. The exits below follow that age.
    a->GetTransform().SetPosition({});
    f.Step();
    b->GetTransform().SetPosition({});
    f.Step();
    log.clear();
    a->GetTransform().SetPosition({-5, 0, 0});
    b->GetTransform().SetPosition({-5, 0, 0});
    f.Step();
    EXPECT_EQ(log, (Log{"zone.TriggerExit(A)", "zone.TriggerExit(B)"}));
    log.clear();
    a->GetTransform().SetPosition({});
    b->GetTransform().SetPosition({});
    // No pair is left from before, so the order falls back to collider creation: B, then A.
    f.Step();
    EXPECT_EQ(log, (Log{"zone.TriggerEnter(B)", "zone.TriggerEnter(A)"}));
}

TEST(PhysicsContacts, ColliderOnChildAlsoReachesTheBodyObject) {
    PhysicsFixture f;
    Log log;
    Box(*Object("Zone", {}), {2, 2, 2}, true);
    eng::GameObject* car = Object("Car", {-5, 0, 0});
    Body(*car, true);
    // The hull has a collider but no body of its own, so it belongs to the car's body and follows
    // the car's transform to the origin. The event goes to the collider's object first, then to
    // the body's.
    eng::GameObject* hull = Object("Hull", {-5, 0, 0}, &car->GetTransform());
    Box(*hull, {1, 1, 1});
    Listen(*car, log, "car");
    Listen(*hull, log, "hull");
    f.Step();
    car->GetTransform().SetPosition({});
    f.Step();
    EXPECT_EQ(log, (Log{"hull.TriggerEnter(Zone)", "car.TriggerEnter(Zone)"}));
}

// What the first receiver does to itself or the other side, and who still hears the event.
struct Reaction {
    const char* what;
    std::function<void(eng::GameObject& zone, eng::GameObject& probe)> act;
    Log expected;
};

// A receiver's own side is checked just before its call. With the probe inactive or destroyed,
// zone2 still hears but the probe does not; with the zone's collider disabled or the zone
// destroyed, zone2 is skipped but the probe still hears.
const Reaction kReactions[] = {
    {"zone deactivates the probe: probe skipped",
     [](eng::GameObject&, eng::GameObject& probe) { probe.SetActive(false); },
     {"zone.TriggerEnter(Probe)", "zone2.TriggerEnter(Probe)"}},
    {"zone destroys the probe: probe skipped",
     [](eng::GameObject&, eng::GameObject& probe) { eng::Object::Destroy(&probe); },
     {"zone.TriggerEnter(Probe)", "zone2.TriggerEnter(Probe)"}},
    {"zone disables its own collider: its second listener skipped, probe still hits back",
     [](eng::GameObject& zone, eng::GameObject&) { zone.GetComponent<eng::BoxCollider>()->SetEnabled(false); },
     {"zone.TriggerEnter(Probe)", "probe.TriggerEnter(Zone)"}},
    {"zone destroys itself (a bullet): the target still hits back",
     [](eng::GameObject& zone, eng::GameObject&) { eng::Object::Destroy(&zone); },
     {"zone.TriggerEnter(Probe)", "probe.TriggerEnter(Zone)"}},
};

// GoogleTest finds this by argument-dependent lookup and prints the row's text for the parameter
// instead of its raw bytes.
void PrintTo(const Reaction& r, std::ostream* os) { *os << r.what; }

class ReactionTable : public ::testing::TestWithParam<Reaction> {};

TEST_P(ReactionTable, LaterCallbacksSeeEarlierOnes) {
    PhysicsFixture f;
    Log log;
    eng::GameObject* zone = Object("Zone", {});
    Box(*zone, {2, 2, 2}, true);
    ContactLog* first = Listen(*zone, log, "zone");
    Listen(*zone, log, "zone2");
    eng::GameObject* probe = Object("Probe", {});
    Body(*probe, true);
    Sphere(*probe, 0.25f);
    Listen(*probe, log, "probe");
    // Only the first listener reacts, so the change happens in the middle of delivering one event,
    // while zone2 and the probe still wait their turn.
    first->react = [&, act = GetParam().act](const std::string&) { act(*zone, *probe); };
    f.Step();
    EXPECT_EQ(log, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Physics, ReactionTable, ::testing::ValuesIn(kReactions));

TEST(PhysicsContacts, TriggerOnAFlyingBodyFollowsItAndPassesThrough) {
    PhysicsFixture f;
    Log log;
    eng::GameObject* target = Object("Target", {0, 0, 0});
    target->SetLayer(9);
    Box(*target, {1, 1, 1});
    Listen(*target, log, "target");
    eng::GameObject* bullet = Object("Bullet", {-3, 0, 0});
    eng::RigidBody* body = Body(*bullet, false, false);
    Sphere(*bullet, 0.1f, true);
    Listen(*bullet, log, "bullet");
    // At 10 m/s and 0.02 s a step the bullet moves 0.2 m each time. It overlaps the target from x
    // = -0.6 to 0.6, about six steps, so the contact cannot be jumped over. Fifty steps cover 10 m
    // and end at x = 7.
    body->SetVelocity({10, 0, 0});
    f.Step(50);
    EXPECT_EQ(log, (Log{"target.TriggerEnter(Bullet)", "bullet.TriggerEnter(Target)", "target.TriggerExit(Bullet)",
                        "bullet.TriggerExit(Target)"}));
    EXPECT_NEAR(bullet->GetTransform().GetPosition().x, -3.f + 50 * 10 * PhysicsFixture::kDt, 1e-3f)
        << "a trigger does not stop its body";
}

// A body that only carries a trigger keeps its broadphase entry where it was made. Once it
// gains a solid collider far from there, its own bounds must follow it again, or it would
// fly through the wall.
TEST(PhysicsContacts, ABodyCarryingOnlyATriggerCollidesWhereItIsOnceItGainsASolidCollider) {
    PhysicsFixture f;
    Log log;
    eng::GameObject* wall = Object("Wall", {10, 0, 0});
    Box(*wall, {1, 4, 4});
    Listen(*wall, log, "wall");
    eng::GameObject* shot = Object("Shot", {0, 0, 0});
    eng::RigidBody* body = Body(*shot, false, false);
    Sphere(*shot, 0.1f, true);
    body->SetVelocity({10, 0, 0});
    f.Step(25);  // 5 m on
    // The new collider sits on a child of the shot, so it joins the shot's body, now at x = 5.
    // Without the wall, 40 more steps would carry it to x = 13; the wall's near face is at x =
    // 9.5.
    Sphere(*Object("Hull", shot->GetTransform().GetPosition(), &shot->GetTransform()), 0.4f);
    f.Step(40);
    EXPECT_LT(shot->GetTransform().GetPosition().x, 9.5f) << "stopped by the wall";
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), "wall.CollisionEnter(Hull)");
}

TEST(PhysicsContacts, CollisionEnterAndExitCarryTheOtherSide) {
    PhysicsFixture f;
    Log log;
    eng::GameObject* floor = Object("Floor", {0, -0.5f, 0});
    Box(*floor, {20, 1, 20});
    ContactLog* floorLog = Listen(*floor, log, "floor");
    eng::GameObject* ball = Object("Ball", {0, 2, 0});
    Sphere(*ball, 0.5f);
    eng::RigidBody* body = Body(*ball);
    ContactLog* ballLog = Listen(*ball, log, "ball");
    int steps = 0;
    while (log.empty() && steps++ < 100) f.Step();
    ASSERT_EQ(log, (Log{"floor.CollisionEnter(Ball)", "ball.CollisionEnter(Floor)"}));
    const eng::Collision& hitBall = ballLog->lastCollision;
    EXPECT_EQ(hitBall.body, nullptr) << "the floor is static";
    EXPECT_LT(hitBall.relativeVelocity.y, -4.f) << "ball falling onto the floor";
    EXPECT_NEAR(hitBall.point.y, 0.f, 0.05f);
    // Each side gets the velocity as seen from itself: the ball's y is negative while falling, and
    // the floor gets the exact opposite.
    const eng::Collision& hitFloor = floorLog->lastCollision;
    EXPECT_EQ(hitFloor.body, body);
    EXPECT_EQ(hitFloor.relativeVelocity, -hitBall.relativeVelocity);

    log.clear();
    f.Step(20);
    EXPECT_TRUE(log.empty()) << "resting stays in contact";
    body->SetUseGravity(false);
    body->SetVelocity({0, 5, 0});
    f.Step(3);
    EXPECT_EQ(log, (Log{"floor.CollisionExit(Ball)", "ball.CollisionExit(Floor)"}));
}

TEST(PhysicsContacts, LayerMatrixKeepsIgnoredLayersApart) {
    PhysicsFixture f;
    Log log;
    Box(*Object("Floor", {0, -0.5f, 0}), {20, 1, 20});
    Listen(*Object("Zone", {0, 1, 0}), log, "zone")->GetGameObject().AddComponent<eng::BoxCollider>()->SetTrigger(true);
    eng::GameObject* ghost = Object("Ghost", {-2, 2, 0});
    ghost->SetLayer(8);
    eng::GameObject* ball = Object("Ball", {2, 2, 0});
    for (eng::GameObject* go : {ghost, ball}) {
        Sphere(*go, 0.5f);
        Body(*go);
    }
    // Set as (8, 0) and read back as (0, 8), since the order of the two layers does not matter.
    // Floor, zone and ball keep the default layer, so only the ghost is cut off from the others.
    eng::Physics::IgnoreLayerCollision(8, 0);
    EXPECT_TRUE(eng::Physics::GetIgnoreLayerCollision(0, 8));
    ghost->GetTransform().SetPosition({0, 1, 0});  // through the zone too
    f.Step(60);
    EXPECT_LT(ghost->GetTransform().GetPosition().y, -2.f) << "fell through the floor";
    EXPECT_NEAR(ball->GetTransform().GetPosition().y, 0.5f, 0.02f) << "rests on the floor";
    EXPECT_TRUE(log.empty());
}

}  // namespace
