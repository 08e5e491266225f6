// The entrance gate shuts behind the player's car, but never shuts it away from a recorded enemy
// that is still alive.

#include <optional>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "game/entity/ProduceBatch.h"
#include "game/level/EntranceGate.h"
#include "tests/game/units/PickupFixture.h"

namespace KorvaneTest {
namespace {

// Sets a gate across the origin and checks when it shuts and when it opens again. The pickup
// fixture supplies the car and the units; the batch holds the ids of the enemies the gate must
// care about. A test places the car, reports its exit, then steps the world and reads the state.
// The gate weighs on which side of it the car and the living recorded enemies stand, so positions
// along z decide the cases.
class EntranceGateTest : public PickupTest {
protected:
    EntranceGateTest() {
        batch = eng::GameObject::Create("Batch")->AddComponent<ProduceBatch>();
        MakeGate();
    }

    /// A fresh gate across a passage at the origin; forward (+z) leads in.
    void MakeGate() {
        if (gate) eng::Object::Destroy(&gate->GetGameObject());
        auto* object = eng::GameObject::Create("Gate");
        auto* box = object->AddComponent<eng::BoxCollider>();
        box->SetSize({6, 3, 2});
        box->SetTrigger(true);
        barsObject = eng::GameObject::Create("Bars");
        barsObject->GetTransform().SetParent(&object->GetTransform());
        gate = object->AddComponent<EntranceGate>();
        gate->bars = &barsObject->GetTransform();
        Step();
    }

    /// The car drives out of the gate's trigger to `z`.
    void LeaveTo(float z) {
        // The car is moved first because the exit is judged by where it then stands. The trigger
        // reaches only to z = 1, so 3 is clear of it on the inner side.
        car->GetTransform().SetPosition({0, 0, z});
        gate->OnTriggerExit(*carCollider);
    }

    PickupUnit* RecordedEnemy(float z) {
        PickupUnit* unit = ShowUnit(CampType::Enemy, {2, 0, z});
        batch->AddEntity(unit->Id());
        return unit;
    }

    // Shut means three things together: the flag, a collider that is solid instead of a trigger,
    // and visible bars. A gate that only sets its flag would not stop anyone.
    bool Shut() const { return gate->IsClosed() && !gate->collider->IsTrigger() && barsObject->ActiveSelf(); }

    EntranceGate* gate = nullptr;
    eng::GameObject* barsObject = nullptr;
    ProduceBatch* batch = nullptr;
};

TEST_F(EntranceGateTest, StartsOpenAsATrigger) {
    EXPECT_FALSE(gate->IsClosed());
    EXPECT_TRUE(gate->collider->IsTrigger());
    EXPECT_FALSE(barsObject->ActiveSelf());
}

TEST_F(EntranceGateTest, ShutsBehindTheCarUnlessThatLeavesALivingRecordedEnemyOutside) {
    struct Case {
        const char* what;
        std::optional<float> enemyZ;
        bool enemyDead;
        bool shut;
    };
    const Case cases[] = {
        {"nobody left", std::nullopt, false, true},
        {"the enemy is inside with the car", 12.f, false, true},
        {"the enemy was left outside", -12.f, false, false},
        {"the enemy left outside is dead", -12.f, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Units of earlier cases stay in the world. Emptying the batch keeps them from counting in
        // this one.
        batch->entities.clear();
        MakeGate();
        if (c.enemyZ) {
            PickupUnit* enemy = RecordedEnemy(*c.enemyZ);
            if (c.enemyDead) enemy->ApplyDamage(nullptr, 1000.f, DamageType::normalDamage, 0, 0);
        }
        LeaveTo(3.f);
        Step();
        EXPECT_EQ(Shut(), c.shut);
    }
}

TEST_F(EntranceGateTest, OnlyThePlayerShutsIt) {
    // It stands at z = 3, where the car's exit would shut the gate, so only who is leaving makes
    // the difference.
    PickupUnit* enemy = ShowUnit(CampType::Enemy, {0, 0, 3});
    enemy->GetGameObject().SetTag("Enemy");
    gate->OnTriggerExit(*enemy->CachedCollider());
    EXPECT_FALSE(gate->IsClosed());
}

TEST_F(EntranceGateTest, OpensAgainWhenALaterWaveAppearsOutside) {
    LeaveTo(3.f);
    ASSERT_TRUE(Shut());
    // Recorded after the gate has shut, so the gate must keep checking the batch and not decide
    // only at the exit.
    RecordedEnemy(12.f);
    Step();
    EXPECT_TRUE(Shut()) << "a wave inside keeps it shut";
    RecordedEnemy(-20.f);
    Step();
    EXPECT_FALSE(gate->IsClosed());
    EXPECT_TRUE(gate->collider->IsTrigger());
}

TEST_F(EntranceGateTest, ACarDrivingThroughShutsIt) {
    auto* driven = eng::GameObject::Create("Driven car");
    driven->SetTag("Player");
    driven->GetTransform().SetPosition({0, 1, -4});
    driven->AddComponent<eng::BoxCollider>()->SetSize({1.8f, 1.2f, 2.8f});
    driven->AddComponent<eng::RigidBody>()->SetKinematic(true);
    Step();
    // The car is 2.8 long and the trigger 2 deep, so they overlap for z between -2.4 and 2.4.
    // Starting at -4 and ending at 4 gives a clean entry and exit, and steps of 0.25 leave many
    // frames inside.
    for (float z = -4.f; z <= 4.f; z += 0.25f) {
        driven->GetTransform().SetPosition({0, 1, z});
        Step();
    }
    EXPECT_TRUE(Shut()) << "the physics trigger reported the car leaving on the far side";
}

}  // namespace
}  // namespace KorvaneTest
