// Persons in a small yard: soldiers fire only at their attack animation's strike, shout to
// the comrades within their notice radius (who hear the attacker, or come to see the body),
// die into their capsule pushed or in place; hostages walk out through the doorway area,
// cheer, pay the rescue reward and run their escape route; cars kill any hostile person at a
// touch, and the test switch noHarm stops everything else.

#include <gtest/gtest.h>

#include <string>

#include "engine/navigation/NavAgent.h"
#include "game/entity/AIUtility.h"
#include "tests/game/units/PersonFixture.h"

namespace KorvaneTest {
namespace {

using eng::Vector3;

// The shooter stands 6 m north: inside the view, the attack range (10) and the chase range.
TEST_F(PersonYard, ASoldierFiresOnlyAtItsAttackStrike) {
    EnemyPerson* soldier = ShowSoldier({0, 0, 0});
    Unit* shooter = ShowUnit(CampType::Player, {0, 0, 6});
    ASSERT_TRUE(soldier && shooter);
    const int bulletsBefore = Shown("Bullet");
    soldier->ApplyDamage(ParkedBullet(*shooter), 1.f, DamageType::normalDamage, 0, 0);
    EXPECT_EQ(soldier->ViewTarget(), &shooter->GetTransform()) << "the shot names its shooter";
    eng::Animator* animator = soldier->Controller()->GetAnimator();
    int frames = 0;
    while (!animator->GetCurrentStateInfo(1).IsName("Attack") && frames++ < 30) Step();
    ASSERT_TRUE(animator->GetCurrentStateInfo(1).IsName("Attack")) << "the assault tries an attack";
    EXPECT_EQ(Count(kFireEffect), 0) << "no shot before the strike";
    StepSeconds(0.2f);
    EXPECT_EQ(Count(kFireEffect), 0);
    StepSeconds(0.1f);  // the strike at 0.25 s
    EXPECT_EQ(Count(kFireEffect), 1);
    EXPECT_EQ(Shown("Bullet"), bulletsBefore + 2) << "the parked attacker and the soldier's shot";
    StepSeconds(0.5f);  // the next attack waits its interval (1.2 s)
    EXPECT_EQ(Count(kFireEffect), 1);
    StepSeconds(1.f);
    EXPECT_EQ(Count(kFireEffect), 2);
}

// A hit makes the soldier look four radii towards the attacker with its hint on, and its shout
// reaches the living listeners inside its notice radius (10 m) only.
TEST_F(PersonYard, AShoutReachesListenersWithinTheNoticeRadius) {
    EnemyPerson* hit = ShowSoldier({0, 0, 0});
    EnemyPerson* near = ShowSoldier({-5, 0, 0});
    EnemyPerson* far = ShowSoldier({-11, 0, 0});
    EnemyPerson* deaf = ShowSoldier({0, 0, -5});
    Unit* shooter = ShowUnit(CampType::Player, {0, 0, 12});
    ASSERT_TRUE(hit && near && far && deaf && shooter);
    deaf->canListen = false;
    Bullet* shot = ParkedBullet(*shooter);
    const Vector3 from = hit->GetTransform().GetPosition();  // it wanders meanwhile
    Vector3 towards = (shooter->GetTransform().GetPosition() - from).Normalized();
    towards.y = 0.f;
    hit->ApplyDamage(shot, 1.f, DamageType::normalDamage, 0, 0);
    ASSERT_TRUE(hit->ExplorePoint());
    EXPECT_NEAR(eng::Vector3::Distance(*hit->ExplorePoint(), from + towards * (4 * 0.35f)), 0.f, 1e-3f);
    EXPECT_TRUE(hit->HintShown());
    EXPECT_EQ(near->SoundTarget.Get(), &shooter->GetTransform());
    EXPECT_EQ(far->SoundTarget.Get(), nullptr);
    EXPECT_EQ(deaf->SoundTarget.Get(), nullptr);

    // Killed, it calls the listener to come and look at the body.
    near->SoundTarget = nullptr;
    hit->ApplyDamage(shooter, 100.f, DamageType::normalDamage, 0, 0);
    ASSERT_TRUE(hit->IsDead());
    ASSERT_TRUE(near->ExplorePoint());
    EXPECT_EQ(*near->ExplorePoint(), hit->GetTransform().GetPosition());
    EXPECT_EQ(near->SoundTarget.Get(), nullptr);
    EXPECT_FALSE(deaf->ExplorePoint());
}

// Killed by a bullet with a hit force the soldier is pushed over as a loose body; otherwise it
// sinks in place with its capsule switched off. Either way it leaves after the death state
// and a second, and never dies twice.
struct DeathCase {
    const char* name;
    int bullet;
    bool pushed;
    const char* state;
};
class PersonDeath : public PersonYard, public ::testing::WithParamInterface<DeathCase> {};

TEST_P(PersonDeath, SwitchesTheBodyAndLeavesOnce) {
    const DeathCase& c = GetParam();
    EnemyPerson* soldier = ShowSoldier({0, 0, 0});
    Unit* shooter = ShowUnit(CampType::Player, {0, 0, 6});
    ASSERT_TRUE(soldier && shooter);
    int deaths = 0;
    soldier->OnDeadAction.AddListener([&] { ++deaths; });
    const int id = soldier->Id();
    soldier->ApplyDamage(ParkedBullet(*shooter, c.bullet), 100.f, DamageType::normalDamage, 0, 0);
    ASSERT_TRUE(soldier->IsDead());
    NPCController* controller = soldier->Controller();
    EXPECT_EQ(soldier->Adaptor()->useRigidbody, c.pushed);
    EXPECT_EQ(controller->GetCollider()->IsEnabled(), c.pushed);
    EXPECT_EQ(controller->GetRigidbody()->IsKinematic(), !c.pushed);
    EXPECT_EQ(controller->Capsule()->GetDirection(), c.pushed ? 2 : 1);
    Step(2);
    EXPECT_TRUE(controller->GetAnimator()->GetCurrentStateInfo(1).IsName(c.state));
    if (c.pushed) {
        EXPECT_GT(controller->GetRigidbody()->GetVelocity().z, 0.f) << "pushed along the shot";
    }
    EXPECT_EQ(Count(70006), 1) << "the death effect";

    const int hp = soldier->GetPersonData()->HP();
    soldier->ApplyDamage(shooter, 50.f, DamageType::normalDamage, 0, 0);
    EXPECT_EQ(soldier->GetPersonData()->HP(), hp) << "the dead take no damage";
    StepSeconds(0.1f + (c.pushed ? 0.8f : 1.2f) + 0.8f);
    EXPECT_NE(Logic<EnemyPerson>(id), nullptr) << "still lying there";
    StepSeconds(0.4f);
    EXPECT_EQ(Logic<EnemyPerson>(id), nullptr) << "gone after the dying routine";
    EXPECT_EQ(deaths, 1);
}

INSTANTIATE_TEST_SUITE_P(Persons, PersonDeath,
                         ::testing::Values(DeathCase{"Pushed", PersonYard::kHeavyRound, true, "Death1"},
                                           DeathCase{"InPlace", PersonYard::kRound, false, "Death2"}),
                         [](const auto& param) { return std::string(param.param.name); });

// A car's contact attack is 0, yet a hostile one kills a full-HP person at once; a car of the
// person's own camp does nothing. With noHarm nothing else hurts a soldier.
TEST_F(PersonYard, HostileCarsKillAtATouchAndNoHarmStopsTheRest) {
    EnemyPerson* soldier = ShowSoldier({0, 0, 0});
    Chariot* friendly = ShowCar(CampType::Enemy, {3, 0, 0});
    Chariot* hostile = ShowCar(CampType::Player, {-3, 0, 0});
    Unit* shooter = ShowUnit(CampType::Player, {0, 0, 6});
    ASSERT_TRUE(soldier && friendly && hostile && shooter);
    eng::Collider& body = *soldier->CachedCollider();

    GameEntry::WorldSlots().TestFlag.noHarm = true;
    soldier->ApplyDamage(ParkedBullet(*shooter), 20.f, DamageType::normalDamage, 0, 0);
    EXPECT_EQ(soldier->GetPersonData()->HP(), 30);
    AIUtility::ApplyDamage(friendly, body, friendly->GetImpactData().Attack(), DamageType::normalDamage, 0,
                           0);
    EXPECT_EQ(soldier->GetPersonData()->HP(), 30);
    AIUtility::ApplyDamage(hostile, body, hostile->GetImpactData().Attack(), DamageType::normalDamage, 0, 0);
    EXPECT_TRUE(soldier->IsDead());
}

// The hostage walks out through the doorway (area 3, open only while it walks), cheers, pays
// the rescue reward and runs its route; at its end it has escaped.
TEST_F(PersonYard, AHostageWalksOutCheersPaysAndEscapes) {
    Polyline* route = Route({{0, 0, 10}, {4, 0, 10}});
    NeutralPerson* hostage = ShowHostage({0, 0, 0}, Vector3{0, 0, 6.5f}, route);
    ASSERT_NE(hostage, nullptr);
    const int id = hostage->Id();
    eng::NavAgent* agent = hostage->Controller()->Agent();
    EXPECT_EQ(hostage->ActivationStage(), Person::WalkingOut);
    EXPECT_NE(agent->areaMask & NPCController::User3Mask, 0);
    EXPECT_TRUE(hostage->CachedCollider()->IsTrigger());
    int frames = 0;
    while (hostage->ActivationStage() == Person::WalkingOut && frames++ < 600) Step();
    ASSERT_EQ(hostage->ActivationStage(), Person::Active) << "it reached the activate point";
    EXPECT_GT(hostage->GetTransform().GetPosition().z, 5.5f) << "through the doorway";
    EXPECT_EQ(agent->areaMask & NPCController::User3Mask, 0);
    EXPECT_FALSE(hostage->CachedCollider()->IsTrigger());
    Step();
    EXPECT_TRUE(hostage->Controller()->GetAnimator()->GetCurrentStateInfo(1).IsName("Cheer"));
    EXPECT_EQ(Shown("Item"), 0);
    StepSeconds(1.7f);
    EXPECT_EQ(Shown("Item"), 1) << "the rescue reward";
    EXPECT_EQ(hostage->ActivationStage(), Person::Escaping);
    frames = 0;
    while (Logic<NeutralPerson>(id) && frames++ < 900) Step();
    EXPECT_EQ(Logic<NeutralPerson>(id), nullptr) << "escaped at the route's end";
}

// A soldier hidden in a hostage room walks out as a neutral — nobody's target — and turns
// hostile, with its AI running, only at the room's activate point.
TEST_F(PersonYard, ASoldierFromAHostageRoomTurnsHostileAtTheDoor) {
    auto data =
        std::make_shared<EnemyPersonData>(EntityExtension::GenerateSerialId(), kSoldier, CampType::Neutral);
    data->SetName("Enemy Person In Room");
    data->ActivatePoint = Vector3{0, 0, 6.5f};
    EXPECT_EQ(data->HP(), 30) << "full HP from its row";
    EXPECT_TRUE(data->ChaseState());
    EntityExtension::ShowEnemyPerson(data);
    Step();
    auto* soldier = Logic<EnemyPerson>(data->Id());
    ASSERT_NE(soldier, nullptr);
    soldier->ActivateAI();
    EXPECT_EQ(soldier->Camp(), CampType::Neutral);
    EXPECT_FALSE(soldier->AI()->IsRunning());
    EXPECT_FALSE(soldier->canListen);
    int frames = 0;
    while (soldier->ActivationStage() == Person::WalkingOut && frames++ < 600) Step();
    EXPECT_EQ(soldier->ActivationStage(), Person::Active);
    EXPECT_EQ(soldier->Camp(), CampType::Enemy);
    EXPECT_TRUE(soldier->AI()->IsRunning());
    EXPECT_TRUE(soldier->canShout && soldier->canListen);
}

TEST_F(PersonYard, AHostageWithNoRouteLeftLeavesRightAfterPaying) {
    NeutralPerson* hostage = ShowHostage({0, 0, 0}, std::nullopt, nullptr);
    ASSERT_NE(hostage, nullptr);
    const int id = hostage->Id();
    EXPECT_EQ(hostage->ActivationStage(), Person::Active) << "no activate point: active at once";
    StepSeconds(1.7f);
    EXPECT_EQ(Shown("Item"), 1);
    EXPECT_EQ(Logic<NeutralPerson>(id), nullptr);
}

}  // namespace
}  // namespace KorvaneTest
