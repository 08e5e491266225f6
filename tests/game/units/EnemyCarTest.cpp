// Enemy cars driven by their AI on a small mesh: the three route modes, cars that chase and
// cars that never do, giving up a chase, the body turning after the weapon, a hit from behind,
// the settled death with its reward, vultures, and bad set-ups that must neither freeze nor
// crash.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/ai/ChaseState.h"
#include "game/ai/PatrolState.h"
#include "game/units/Bullet.h"
#include "game/units/BulletData.h"
#include "engine/physics/Physics.h"
#include "game/units/VulturesSpawn.h"
#include "tests/game/units/EnemyCarFixture.h"

namespace KorvaneTest {
namespace {

// Distance on the ground plane. Height is left out so that a car resting a little above or below a
// route point still counts as being there.
float Flat(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

// Reads the type of the state machine's current state. A car without an AI is neither chasing nor
// patrolling, so a false answer here does not imply the other state.
bool Chasing(const EnemyChariot& car) {
    return car.AI() && dynamic_cast<ChaseState*>(car.AI()->Machine().CurrentState()) != nullptr;
}
bool Patrolling(const EnemyChariot& car) {
    return car.AI() && dynamic_cast<PatrolState*>(car.AI()->Machine().CurrentState()) != nullptr;
}

struct RouteCase {
    MovementMode mode;
    std::vector<int> visits;  // the route points reached, in order
};

// Drives one car per mode over the same three points and compares the order in which it stops at
// them.
TEST_F(EnemyCarTest, RoutesAreWalkedOnceInALoopOrBackAndForth) {
    const RouteCase cases[] = {
        {MovementMode::Once, {0, 1, 2}},
        {MovementMode::Loop, {0, 1, 2, 0, 1}},
        {MovementMode::PingPong, {0, 1, 2, 1, 0}},
    };
    const std::vector<Vector3> points = {{-8.f, 0.f, 0.f}, {0.f, 0.f, 8.f}, {8.f, 0.f, 0.f}};
    for (const RouteCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        Polyline* route = Route(points, c.mode);
        EnemyChariot* car = ShowEnemyOn(kPatroller, {0.f, 0.f, -8.f}, route);
        ASSERT_TRUE(car && car->AI() && car->controller());
        car->ActivateAI();
        std::vector<int> visits;
        // Each point: the drive there and the 360-frame look-around (7.2 s at 0.02 s frames).
        for (int frame = 0; frame < 3500 && visits.size() < c.visits.size() + 1; ++frame) {
            // The loop waits for one visit more than expected, so a car in Once mode that wrongly
            // drove on would show a fourth entry. A car that rightly holds its last point uses up
            // all 3500 frames.
            Step();
            const int at = car->AI()->PathIndex();
            // A visit needs a finished path and a car within 1.5 m of the point its AI is heading
            // for. The look-around repeats the same index for hundreds of frames, so an index is
            // recorded only when it differs from the last one.
            if (!car->controller()->HasPath() && Flat(car->GetTransform().GetPosition(), points[at]) < 1.5f &&
                (visits.empty() || visits.back() != at))
                visits.push_back(at);
        }
        if (c.mode == MovementMode::Once) {
            EXPECT_EQ(visits, c.visits) << "holds its last point";
            EXPECT_LT(Flat(car->GetTransform().GetPosition(), points[2]), 1.5f);
        } else {
            // Cuts off the extra visit the loop waited for: Loop may gather 0, 1, 2, 0, 1, 2, of
            // which the first five are compared.
            visits.resize(c.visits.size());
            EXPECT_EQ(visits, c.visits);
        }
        // The next case shows its car at the same spot, so this one is taken away first and given
        // two frames to go.
        EntityExtension::HideEntity(*car);
        Step(2);
    }
}

TEST_F(EnemyCarTest, AtARoutePointTheCarStopsWithoutTurningThenDrivesOn) {
    const std::vector<Vector3> points = {{0.f, 0.f, 6.f}, {6.f, 0.f, 6.f}};
    EnemyChariot* car = ShowEnemyOn(kPatroller, {0.f, 0.f, 0.f}, Route(points, MovementMode::Loop));
    ASSERT_TRUE(car);
    car->ActivateAI();
    // The path ends on arrival at the first point, which is where the look-around begins.
    ASSERT_TRUE(RunUntil(10.f, [&] { return !car->controller()->HasPath(); }));
    const Vector3 stop = car->GetTransform().GetPosition();
    const float yaw = car->GetTransform().GetEulerAngles().y;
    Step(300);  // inside the 360-frame look-around
    EXPECT_LT(Flat(car->GetTransform().GetPosition(), stop), 0.05f);
    EXPECT_NEAR(car->GetTransform().GetEulerAngles().y, yaw, 0.5f) << "a car's body does not look around";
    EXPECT_EQ(car->AI()->PathIndex(), 0);
    // 300 + 70 = 370 frames, just past the 360 of the look-around, so the car must have moved on
    // to the second point.
    Step(70);
    EXPECT_EQ(car->AI()->PathIndex(), 1);
    EXPECT_TRUE(car->controller()->HasPath());
    EXPECT_FLOAT_EQ(car->controller()->Agent()->speed, 2.f) << "Brute's walk speed";
}

TEST_F(EnemyCarTest, ACarWithoutChaseNeverChasesButItsWeaponStillHoldsTheTarget) {
    EnemyChariot* car = ShowStandingEnemy(kPatroller, {0.f, 0.f, 0.f});
    PlayerChariot* player = ShowTarget({8.f, 0.f, 0.f});  // where the sweeping cone passes
    ASSERT_TRUE(car && player);
    car->ActivateAI();
    // The state is missing from the machine altogether, so no sighting can switch this car to a
    // chase.
    EXPECT_FALSE(car->AI()->Machine().HasState<ChaseState>());
    ASSERT_TRUE(RunUntil(5.f, [&] { return car->ViewTarget() == &player->GetTransform(); }));
    // Gives a chase ample time to begin after the sighting, and shows that the weapon keeps its
    // target meanwhile.
    Step(200);
    EXPECT_TRUE(Patrolling(*car));
    EXPECT_EQ(car->ViewTarget(), &player->GetTransform());
}

TEST_F(EnemyCarTest, AChaserFollowsAnUnseenTargetAndGivesUpAfterItsChaseTime) {
    // The player sits in a pen 12 m away: within chase distance, hidden once walled in.
    EnemyChariot* car = ShowStandingEnemy(kChaser, {-6.f, 0.f, 0.f});
    PlayerChariot* player = ShowTarget({6.f, 0.f, 0.f});
    ASSERT_TRUE(car && player);
    car->ActivateAI();
    ASSERT_TRUE(RunUntil(5.f, [&] { return Chasing(*car); })) << "a found target starts the chase";
    // The 12 m between them is inside the 16 m chase distance, so with the target in view there is
    // no need to drive.
    EXPECT_FALSE(car->controller()->HasPath()) << "seen in range: it waits";

    // The four walls leave a space of 4 × 6 m around the player: x from 4 to 8 and z from -3 to 3.
    // They close it on every side, so the line of sight is cut and no path leads in.
    Wall({3.5f, 1.f, 0.f}, {1.f, 2.f, 8.f});
    Wall({8.5f, 1.f, 0.f}, {1.f, 2.f, 8.f});
    Wall({6.f, 1.f, 3.5f}, {4.f, 2.f, 1.f});
    Wall({6.f, 1.f, -3.5f}, {4.f, 2.f, 1.f});
    // The chaser was already driving on the mesh before the pen stood, so the mesh is built again
    // with the walls in it.
    nav->Build();
    ASSERT_TRUE(RunUntil(2.f, [&] { return car->controller()->HasPath(); })) << "unseen: it drives after it";
    EXPECT_FLOAT_EQ(car->controller()->Agent()->speed, 5.5f) << "Raider's run speed";
    // Allows 8 s for the 6 s chase time, as the countdown may start a little after the walls go
    // up.
    const bool gaveUp = RunUntil(8.f, [&] { return Patrolling(*car); });
    EXPECT_TRUE(gaveUp) << "lost after the 6 s chase time";
    // Giving up must also drop the target, not just change the state.
    EXPECT_EQ(car->AI()->Target(), nullptr);
}

TEST_F(EnemyCarTest, AChaserWaitsOutOfRangeThenGivesUpAfterItsObserveTime) {
    EnemyChariot* car = ShowStandingEnemy(kChaser, {0.f, 0.f, 0.f});
    PlayerChariot* player = ShowTarget({10.f, 0.f, 0.f});
    ASSERT_TRUE(car && player);
    car->ActivateAI();
    ASSERT_TRUE(RunUntil(5.f, [&] { return Chasing(*car); }));
    // 25 m exceeds the 16 m chase distance while staying on the floor, which ends at 30 m, so
    // distance alone is what keeps the car from following.
    player->GetTransform().SetPosition({25.f, 0.5f, 0.f});  // beyond view and chase distance
    float waited = 0.f;
    // The 6 s bound is twice the observe time, so a car that never gives up fails the checks below
    // instead of hanging the test.
    while (Chasing(*car) && waited < 6.f) {
        Step();
        waited += 0.02f;
        // Following means all three at once: a path, the run speed of 5.5, and a destination
        // within 1 m of the player. A path for another purpose is not counted against the car.
        EXPECT_FALSE(car->controller()->HasPath() && car->controller()->Agent()->speed == 5.5f &&
                     Flat(car->controller()->Destination(), player->GetTransform().GetPosition()) < 1.f)
            << "out of range it does not follow";
    }
    EXPECT_TRUE(Patrolling(*car));
    // 3 s is 150 steps of 0.02 s; the tolerance allows 15 steps either way.
    EXPECT_NEAR(waited, 3.f, 0.3f);
}

TEST_F(EnemyCarTest, TheBodyTurnsOneDegreeAFrameTowardsTheWeaponsAim) {
    EnemyChariot* car = ShowStandingEnemy(kPatroller, {0.f, 0.f, 0.f});
    PlayerChariot* player = ShowTarget({8.f, 0.f, 0.f});  // to the right
    ASSERT_TRUE(car && player);
    car->ActivateAI();
    // The body turns only once the weapon has a target, so the yaw is measured from that moment.
    ASSERT_TRUE(RunUntil(5.f, [&] { return car->AI()->Target() != nullptr; }));
    const float before = car->GetTransform().GetEulerAngles().y;
    Step(10);
    const float turned = car->GetTransform().GetEulerAngles().y - before;
    EXPECT_NEAR(turned, 10.f, 1.5f);
    // A quarter turn at one degree a frame takes about 90 frames, or 1.8 s, well within the 3 s
    // allowed.
    ASSERT_TRUE(RunUntil(3.f, [&] { return std::abs(car->GetTransform().GetEulerAngles().y - 90.f) < 1.5f; }));
    // Thirty more frames would carry a body that failed to stop about 30 degrees past the aim.
    Step(30);
    EXPECT_NEAR(car->GetTransform().GetEulerAngles().y, 90.f, 1.5f) << "and holds there";

    // Patrolling without a target: the weapon sweeps, the body stays.
    EnemyChariot* lone = ShowStandingEnemy(kPatroller, {-20.f, 0.f, -20.f});
    lone->ActivateAI();
    // A few frames let the new car settle before the reference angles are taken.
    Step(5);
    const float loneYaw = lone->GetTransform().GetEulerAngles().y;
    const float gunYaw = lone->Weapon()->GetTransform().GetEulerAngles().y;
    Step(30);
    // Without this check a found target could explain the weapon's movement, and the comparison
    // would say nothing about sweeping.
    EXPECT_EQ(lone->AI()->Target(), nullptr);
    EXPECT_GT(std::abs(lone->Weapon()->GetTransform().GetEulerAngles().y - gunYaw), 20.f);
    EXPECT_NEAR(lone->GetTransform().GetEulerAngles().y, loneYaw, 1e-3f);
}

TEST_F(EnemyCarTest, AHitFromBehindTurnsTheWeaponOnTheShooter) {
    EnemyChariot* car = ShowEnemyOn(kFixedCar, {0.f, 0.f, 0.f});
    PlayerChariot* player = ShowTarget({0.f, 0.f, -12.f});  // behind, out of the cone
    ASSERT_TRUE(car && player && car->Weapon());
    Step(30);
    // The weapon must not have found the player by itself, or the check after the hit would prove
    // nothing.
    ASSERT_EQ(car->ViewTarget(), nullptr);
    // The bullet carries the player's id, and that is how the hit car gets from the shot to the
    // shooter.
    auto data = std::make_shared<BulletData>(EntityExtension::GenerateSerialId(), 50001, player->Id(), CampType::Player);
    EntityExtension::ShowBullet(data);
    Step();
    auto* shot = dynamic_cast<Bullet*>(EntityExtension::GetGameEntity(data->Id()));
    ASSERT_NE(shot, nullptr);
    car->ApplyDamage(shot, 1.f, DamageType::normalDamage, 0, 0);
    EXPECT_EQ(car->ViewTarget(), &player->GetTransform());
    // The weapon and the player's origin are at different heights, so both directions are
    // flattened and only the heading is compared. No frame passes after the hit: the weapon must
    // turn at once.
    const Vector3 toShooter = player->GetTransform().GetPosition() - car->Weapon()->GetTransform().GetPosition();
    const Vector3 aim = car->Weapon()->GetTransform().Forward();
    EXPECT_LT(Vector3::Angle({aim.x, 0.f, aim.z}, {toShooter.x, 0.f, toShooter.z}), 2.f);

    // A car hit while its weapon already holds a target keeps it.
    EnemyChariot* rammer = ShowEnemyOn(kFixedCar, {6.f, 0.f, 0.f});
    // Here the attacker is itself a car rather than a bullet, and it stands closer than the
    // player, yet the held target wins.
    car->ApplyDamage(rammer, 1.f, DamageType::normalDamage, 0, 0);
    EXPECT_EQ(car->ViewTarget(), &player->GetTransform());
}

// Plays several deaths in one world: a rolling wreck, a standing one, a pushed one and two that
// never rest. The reward drops add up across them.
TEST_F(EnemyCarTest, AKilledCarSettlesThenExplodesThenDropsAReward) {
    EnemyChariot* car = ShowEnemyOn(kChaser, {5.f, 0.f, 5.f});
    ASSERT_TRUE(car);
    car->ActivateAI();
    Step(5);
    auto* body = car->CachedCollider()->AttachedRigidBody();
    body->SetVelocity({3.f, 0.f, 0.f});  // still rolling when it dies
    // Forgets effects shown so far, so an explosion found below belongs to this death.
    effects.clear();
    car->ApplyDamage(nullptr, 1e6f, DamageType::normalDamage, 0, 0);  // no bullet: no push
    EXPECT_TRUE(car->IsDead());
    // Death stops the AI and the controller at once, though the car itself stays until its wreck
    // has settled; otherwise a dead car would go on driving.
    EXPECT_FALSE(car->AI()->IsRunning());
    EXPECT_FALSE(car->controller()->IsEnabled());
    EXPECT_TRUE(body->GetFreezeRotation()) << "no push, no tumbling";
    // Twenty frames are 0.4 s, far beyond the 0.1 s minimum wait, so only the wreck's speed can be
    // holding it back.
    Step(20);
    EXPECT_TRUE(car->Available()) << "waits while the wreck still rolls";
    EXPECT_TRUE(g_rewardDrops.empty());
    // About 0.71 m/s in all: slow enough to count as settled without being a full stop.
    body->SetVelocity({0.5f, 0.f, -0.5f});
    Step(3);
    EXPECT_FALSE(car->Available());
    ASSERT_EQ(g_rewardDrops.size(), 1u);
    // 80102 is the one reward row the fixture loads, so the draw can give nothing else.
    EXPECT_EQ(g_rewardDrops[0].entityID, 80102);
    EXPECT_LT(Flat(g_rewardDrops[0].at, car->GetTransform().GetPosition()), 0.01f) << "where the wreck came to rest";
    bool exploded = false;
    for (const ShownEffect& e : effects) exploded = exploded || e.typeId == 70005;
    EXPECT_TRUE(exploded);

    // A standing car killed by a bullet without hit force goes as soon as 0.1 s have passed.
    EnemyChariot* still = ShowEnemyOn(kFixedCar, {-5.f, 0.f, 5.f});
    auto data = std::make_shared<BulletData>(EntityExtension::GenerateSerialId(), 50001, 0, CampType::Player);
    EntityExtension::ShowBullet(data);
    Step();
    auto* shot = dynamic_cast<Bullet*>(EntityExtension::GetGameEntity(data->Id()));
    ASSERT_TRUE(shot);
    // Guards the case itself: a bullet with a hit force would push the wreck and test something
    // else.
    ASSERT_EQ(shot->HitForce(), 0.f);
    still->ApplyDamage(shot, 1e6f, DamageType::normalDamage, 0, 0);
    // Four frames are 0.08 s, still short of the 0.1 s; the three that follow bring it to 0.14 s.
    Step(4);
    EXPECT_TRUE(still->Available());
    Step(3);
    EXPECT_FALSE(still->Available());
    // The list is not cleared between deaths, so this is the first car's reward plus this one's.
    EXPECT_EQ(g_rewardDrops.size(), 2u);

    // A shell with a hit force pushes the wreck and lets it tumble.
    EnemyChariot* pushed = ShowEnemyOn(kFixedCar, {0.f, 0.f, -8.f});
    auto shellData = std::make_shared<BulletData>(EntityExtension::GenerateSerialId(), 50014, 0, CampType::Player);
    EntityExtension::ShowBullet(shellData);
    Step();
    auto* shell = dynamic_cast<Bullet*>(EntityExtension::GetGameEntity(shellData->Id()));
    ASSERT_TRUE(shell && shell->HitForce() > 0.f);
    pushed->ApplyDamage(shell, 1e6f, DamageType::normalDamage, 0, 0);
    // The opposite of the first death, where no push came and the rotation stayed frozen.
    EXPECT_FALSE(pushed->CachedCollider()->AttachedRigidBody()->GetFreezeRotation());
    // The push points where the shell is facing, scaled by its hit force, not from the shell
    // towards the car.
    EXPECT_EQ(EnemyChariot::DeathPush(shell), shell->GetTransform().Forward() * shell->HitForce());

    // A wreck that never comes to rest (wedged, spinning on something) still goes, a few seconds
    // on: a car's and a vulture's.
    auto vultureData = std::make_shared<VulturesData>(EntityExtension::GenerateSerialId(), kVulture);
    vultureData->SetPosition({-8.f, 0.f, -8.f});
    Vultures::Show(vultureData);
    Step();
    // Both units are held by their common base, so one loop checks that the time limit covers cars
    // and vultures alike.
    NPCChariot* const wedged[] = {ShowEnemyOn(kFixedCar, {8.f, 0.f, -8.f}),
                                  dynamic_cast<Vultures*>(EntityExtension::GetGameEntity(vultureData->Id()))};
    std::vector<eng::RigidBody*> wedgedBodies;
    for (NPCChariot* unit : wedged) {
        ASSERT_TRUE(unit);
        wedgedBodies.push_back(unit->CachedCollider()->AttachedRigidBody());
        unit->ApplyDamage(nullptr, 1e6f, DamageType::normalDamage, 0, 0);
    }
    const auto keepSliding = [&](float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.f); ++i) {
            // Set again before each frame, since friction or a collision could otherwise slow the
            // wreck enough to count as settled.
            for (eng::RigidBody* sliding : wedgedBodies) sliding->SetVelocity({4.f, 0.f, 0.f});
            Step();
        }
    };
    // 2.5 × 60 = 150 frames, after which both wrecks must still be there. The 60 frames that
    // follow must see them go, so the limit has to fall between frames 150 and 210.
    keepSliding(2.5f);
    for (NPCChariot* unit : wedged) EXPECT_TRUE(unit->Available());
    keepSliding(1.f);
    for (NPCChariot* unit : wedged)
        EXPECT_FALSE(unit->Available()) << "a wreck that never settles must not hold the wave open";
}

TEST_F(EnemyCarTest, ABadSetUpNeitherFreezesNorCrashes) {
    // An empty route, a route far off the mesh, a car spawned beside the mesh, a destination
    // that cannot be reached, and a car with no mesh in reach at all.
    Polyline* empty = Route({}, MovementMode::Loop);
    // The floor reaches 30 m from the centre, so neither of these points is anywhere near the
    // mesh.
    Polyline* away = Route({{200.f, 0.f, 200.f}, {210.f, 0.f, 200.f}}, MovementMode::PingPong);
    // The wall runs the full 60 m depth of the floor at x = 15 and cuts it in two, so the point at
    // x = 25 lies on the mesh but cannot be reached from the other side.
    Wall({15.f, 1.f, 0.f}, {1.f, 2.f, 60.f});
    Polyline* walledOff = Route({{25.f, 0.f, 0.f}}, MovementMode::Loop);
    EnemyChariot* wanderer = ShowEnemyOn(kPatroller, {0.f, 0.f, 0.f}, empty);
    EnemyChariot* stray = ShowEnemyOn(kPatroller, {-10.f, 0.f, 0.f}, away);
    // One metre beyond the floor's edge, near enough to be brought onto the mesh, and with no
    // route at all.
    EnemyChariot* offMesh = ShowEnemyOn(kPatroller, {31.f, 0.f, -10.f});
    EnemyChariot* blocked = ShowEnemyOn(kPatroller, {5.f, 0.f, 10.f}, walledOff);
    // No mesh is in reach here, so the car must stay put while its AI keeps running.
    EnemyChariot* lost = ShowEnemyOn(kChaser, {500.f, 0.f, 500.f});
    for (EnemyChariot* car : {wanderer, stray, offMesh, blocked, lost}) {
        ASSERT_TRUE(car);
        car->ActivateAI();
    }
    Step(600);
    EXPECT_GT(Flat(wanderer->GetTransform().GetPosition(), {}), 0.5f) << "an empty route wanders";
    EXPECT_LT(offMesh->GetTransform().GetPosition().x, 30.5f) << "started on the mesh";
    EXPECT_LT(blocked->GetTransform().GetPosition().x, 15.f) << "stops short of the wall";
    EXPECT_EQ(lost->GetTransform().GetPosition().x, 500.f) << "no mesh: it stays";
    for (EnemyChariot* car : {wanderer, stray, offMesh, blocked, lost}) {
        EXPECT_TRUE(car->AI()->IsRunning());
        // A bad route or start must leave the AI patrolling, neither stopped nor stuck in another
        // state. This includes the lost chaser, which has no target to chase.
        EXPECT_TRUE(Patrolling(*car));
    }
}

TEST_F(EnemyCarTest, AVultureIsShownOnItsOwnRecordAndFightsAndDiesLikeACar) {
    const std::vector<Vector3> points = {{0.f, 0.f, 6.f}, {6.f, 0.f, 6.f}};
    // Asks for the player's camp on purpose: the record must answer Enemy whatever it is given.
    auto data = std::make_shared<VulturesData>(EntityExtension::GenerateSerialId(), kVulture, CampType::Player);
    EXPECT_EQ(data->Camp(), CampType::Enemy);
    // 70 comes from the vulture row added by the fixture, so the record was read under its own
    // type id.
    EXPECT_EQ(data->MaxHP(), 70);
    data->SetPosition({0.f, 0.f, 0.f});
    data->Path = Route(points, MovementMode::Loop);
    Vultures::Show(data);
    Step(3);
    auto* vulture = dynamic_cast<Vultures*>(EntityExtension::GetGameEntity(data->Id()));
    ASSERT_TRUE(vulture && vulture->GetVulturesData() && vulture->Weapon() && vulture->AI());
    EXPECT_NE(vulture->GetChariotData(), nullptr) << "its car base has a car record";
    EXPECT_TRUE(ConeDrawn(*vulture->Weapon()));
    vulture->ActivateAI();
    ASSERT_TRUE(RunUntil(6.f, [&] { return !vulture->controller()->HasPath(); }));
    EXPECT_LT(Flat(vulture->GetTransform().GetPosition(), points[0]), 1.5f) << "walks its route";

    vulture->ApplyDamage(nullptr, 1e6f, DamageType::normalDamage, 0, 0);
    EXPECT_TRUE(vulture->IsDead());
    // Ten frames are 0.2 s, past the 0.1 s minimum wait for a wreck at rest.
    Step(10);
    EXPECT_FALSE(vulture->Available());
    // The fixture empties the list for each test, so this single drop is the vulture's.
    EXPECT_EQ(g_rewardDrops.size(), 1u);

    // The wrong record: an error, and the unit stays inert.
    auto wrong = std::make_shared<EnemyChariotData>(EntityExtension::GenerateSerialId(), kVulture);
    EntityExtension::ShowEntity<Vultures>("Chariot", 80, wrong);
    Step();
    auto* inert = dynamic_cast<Vultures*>(EntityExtension::GetGameEntity(wrong->Id()));
    ASSERT_TRUE(inert);
    EXPECT_EQ(inert->GetVulturesData(), nullptr);
}

}  // namespace
}  // namespace KorvaneTest

namespace KorvaneTest {
namespace {

TEST_F(EnemyCarTest, AMarkerPlacesAVultureOnItsRouteAndABadRowPlacesNone) {
    auto* marker = eng::GameObject::Create("Vulture Spawn");
    marker->GetTransform().SetPosition({-6.f, 0.f, 4.f});
    Polyline* route = Route({{-6.f, 0.f, 10.f}}, MovementMode::Once);
    // The marker is never told about the route; being its child is what links them, as the Path
    // check below confirms.
    route->GetTransform().SetParent(&marker->GetTransform());
    auto* spawn = marker->AddComponent<VulturesSpawn>();
    // Set before the first step, because the marker spawns by itself when it starts.
    spawn->typeId = kVulture;
    Step(3);
    auto* vulture = dynamic_cast<Vultures*>(EntityExtension::GetGameEntity(spawn->ShownId()));
    ASSERT_TRUE(vulture && vulture->GetVulturesData());
    EXPECT_LT(Flat(vulture->GetTransform().GetPosition(), {-6.f, 0.f, 4.f}), 0.01f);
    EXPECT_EQ(vulture->GetVulturesData()->Path.Get(), route);

    auto* bad = eng::GameObject::Create("Bad Spawn")->AddComponent<VulturesSpawn>();
    bad->typeId = 4242;
    // Keeps the marker from spawning on its own, so the direct call below is the only attempt and
    // its result can be read.
    bad->spawnOnStart = false;
    Step();
    // 0 means that nothing was shown, both as the result of the call and as the id the marker
    // remembers.
    EXPECT_EQ(bad->Spawn(), 0);
    EXPECT_EQ(bad->ShownId(), 0);
}

}  // namespace
}  // namespace KorvaneTest
