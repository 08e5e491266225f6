// The air strike over time (its fly-over, salvo timing and bomb spacing, and its end with the
// commander) and the electric trap's shocks while the car stays inside.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "game/entity/TargetableObject.h"
#include "game/level/BombingArea.h"
#include "game/level/ElectrichEdgepig.h"
#include "game/level/HazardHooks.h"
#include "game/level/RegisterLevelComponents.h"

namespace {

using namespace Korvane;
using eng::Vector3;

// Runs the air strike and the electric trap frame by frame and checks when and where they hit.
// Bombs and shocks are written down with the game time instead of taking effect, and the tests
// compare those records with the configured delays. Contacts are reported by calling the trigger
// methods directly, so a test decides the exact frame of each entry and exit. Time moves only
// through the step helpers, and many limits allow two frames of rounding.
constexpr float kFrame = 1 / 60.f;

/// A unit that records the damage it is dealt instead of taking it.
class Target : public TargetableObject {
public:
    struct Hit {
        float at;
        Entity* attacker;
        float damage;
        DamageType type;
        int effect;
    };
    // Every target reports the player's camp and full health, enemies included. Between the car
    // and an enemy, the tag is what tells them apart.
    ImpactData GetImpactData() const override { return {CampType::Player, 100, 0.f, 0}; }
    CampType Camp() const override { return CampType::Player; }
    // No health is taken, so a target cannot die from hits. Tests that need a death invoke
    // OnDeadAction themselves.
    void ApplyDamage(Entity* attacker, float damageHP, DamageType damageType, int HitEffectID, int) override {
        hits.push_back({eng::Time::GetTime(), attacker, damageHP, damageType, HitEffectID});
    }
    std::vector<Hit> hits;
};

class Hazards : public ::testing::Test {
protected:
    struct Bomb {
        float at;
        int bulletId;
        Vector3 position;
    };

    Hazards() {
        eng::RegisterCoreComponents(eng::ComponentRegistry::Instance());
        eng::RegisterPhysicsComponents(eng::ComponentRegistry::Instance());
        RegisterLevelComponents(eng::ComponentRegistry::Instance());
        world.AddSystem<eng::PhysicsWorld>();
        HazardHooks& hooks = HazardHooks::Current();
        hooks.showBomb = [this](int id, Vector3 at) { bombs.push_back({eng::Time::GetTime(), id, at}); };
        // While `ordinary` is null no unit equals it, so every enemy may command. A test names one
        // unit to rule it out.
        hooks.canCommand = [this](const TargetableObject& enemy) { return &enemy != ordinary; };
        car = Unit("Car", "Player", {3.f, 0.f, -10.f});
    }

    Target* Unit(const char* name, const char* tag, Vector3 at) {
        eng::GameObject* go = eng::GameObject::Create(name);
        go->SetTag(tag);
        go->GetTransform().SetPosition(at);
        go->AddComponent<eng::SphereCollider>();
        return go->AddComponent<Target>();
    }
    eng::Collider& ColliderOf(Target* unit) { return *unit->GetGameObject().GetComponent<eng::Collider>(); }

    BombingArea* Zone() {
        eng::GameObject* go = eng::GameObject::Create("Air Strike Zone");
        auto* zone = go->AddComponent<BombingArea>();
        plane = eng::GameObject::Create("Plane");
        plane->GetTransform().SetParent(&go->GetTransform());
        // The plane has to be assigned before the first step, so that the zone finds it when it
        // starts and can hide it.
        zone->PlaneEffect = plane;
        Step();
        return zone;
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Step(kFrame);
    }
    // Rounds to the nearest frame, so 0.25 s is 15 steps. Cutting off instead could lose a frame
    // to float error.
    void StepSeconds(float seconds) { Step(static_cast<int>(std::lround(seconds / kFrame))); }
    float Now() const { return eng::Time::GetTime(); }

    eng::World world;
    Target* car = nullptr;
    const TargetableObject* ordinary = nullptr;  // an enemy that may not command
    eng::GameObject* plane = nullptr;
    std::vector<Bomb> bombs;
};

struct StrikeCase {
    const char* name;
    float firstDelay, bombInterval, salvoInterval;
    int minCount, maxCount;
    float spacing, reach;
};

class StrikeTiming : public Hazards, public ::testing::WithParamInterface<StrikeCase> {};

TEST_P(StrikeTiming, SalvosComeOnTimeAndSpreadBombsApartAroundTheCar) {
    const StrikeCase& c = GetParam();
    // Bomb counts and positions are random; a fixed seed makes each run draw the same ones.
    eng::Random::Seed(7);
    BombingArea* zone = Zone();
    zone->FirstBoomDelay = c.firstDelay;
    zone->EveryBoomInterval = c.bombInterval;
    zone->EveryTimeBoomInterval = c.salvoInterval;
    zone->minBoomCount = c.minCount;
    zone->maxBoomCount = c.maxCount;
    zone->BoomRadius = c.spacing;
    zone->CanBoomRadius = c.reach;
    const float start = Now();
    zone->OnTriggerEnter(ColliderOf(car));
    zone->OnTriggerEnter(ColliderOf(car));  // a second entry changes nothing

    // Three salvos, the car moving between them: each salvo falls around where the car is.
    std::vector<std::vector<Bomb>> salvos;
    float salvoStart = start;
    for (int s = 0; s < 3; ++s) {
        const Vector3 at = car->GetTransform().GetPosition();
        const std::size_t before = bombs.size();
        // Long enough for the largest salvo, yet over before the next one. With the first case
        // this is 2 + 0.5 * 5 = 4.5 s: a fourth bomb falls at 3.5 s, and after three bombs the
        // next fly-over starts only at 13.5 s.
        const float salvoLength = c.firstDelay + c.bombInterval * static_cast<float>(c.maxCount);
        StepSeconds(salvoLength + kFrame);
        salvos.emplace_back(bombs.begin() + static_cast<std::ptrdiff_t>(before), bombs.end());
        const std::vector<Bomb>& salvo = salvos.back();
        ASSERT_GE(salvo.size(), static_cast<std::size_t>(c.minCount)) << "salvo " << s;
        // The upper count is exclusive: 3 and 5 give three or four bombs, and 1 and 2 give exactly
        // one.
        ASSERT_LT(salvo.size(), static_cast<std::size_t>(c.maxCount)) << "salvo " << s;
        EXPECT_NEAR(salvo.front().at - salvoStart, c.firstDelay, 2 * kFrame) << "salvo " << s;
        for (std::size_t i = 0; i < salvo.size(); ++i) {
            EXPECT_EQ(salvo[i].bulletId, 50009);
            EXPECT_FLOAT_EQ(salvo[i].position.y, at.y);
            // Reach and spacing are measured on the ground plane, since all bombs of a salvo share
            // the car's height.
            EXPECT_LE(std::hypot(salvo[i].position.x - at.x, salvo[i].position.z - at.z), c.reach + 1e-4f);
            if (i > 0) {
                EXPECT_NEAR(salvo[i].at - salvo[i - 1].at, c.bombInterval, 2 * kFrame);
            }
            // Each bomb is compared with all earlier ones of its salvo, not just the one before
            // it. Different salvos may overlap.
            for (std::size_t j = 0; j < i; ++j)
                EXPECT_GE(std::hypot(salvo[i].position.x - salvo[j].position.x,
                                     salvo[i].position.z - salvo[j].position.z),
                          c.spacing - 1e-4f);
        }
        // The next fly-over starts one bomb interval after the last bomb plus the pause.
        salvoStart = salvo.back().at + c.bombInterval + c.salvoInterval;
        const float untilNext = salvoStart - Now();
        StepSeconds(untilNext * 0.5f);
        // The move is about 6.1 long, more than the largest reach of 6, so the old aiming point
        // lies outside the new circle. It happens in the middle of the pause, when no bomb is due.
        car->GetTransform().SetPosition(car->GetTransform().GetPosition() + Vector3{1.f, 0.f, 6.f});
        StepSeconds(untilNext * 0.5f);
        EXPECT_EQ(bombs.size(), before + salvo.size()) << "nothing falls during the pause";
    }
    // A strike counts as running through its pauses too.
    EXPECT_TRUE(zone->IsStriking());
}

INSTANTIATE_TEST_SUITE_P(
    Hazards, StrikeTiming,
    ::testing::Values(StrikeCase{"Defaults", 2.f, 0.5f, 10.f, 3, 5, 1.f, 5.f},
                      StrikeCase{"QuickAndWide", 1.f, 0.25f, 3.f, 2, 4, 2.f, 6.f},
                      StrikeCase{"OneBombSalvos", 0.5f, 1.f, 2.f, 1, 2, 1.f, 3.f}),
    [](const ::testing::TestParamInfo<StrikeCase>& param) { return param.param.name; });

TEST_F(Hazards, ThePlaneCrossesAlongTheMiddleFromAheadOfTheCarToBehindIt) {
    BombingArea* zone = Zone();
    EXPECT_FALSE(plane->ActiveSelf()) << "hidden until a strike";
    zone->OnTriggerEnter(ColliderOf(car));
    EXPECT_TRUE(plane->ActiveSelf());
    // The flight starts 35 ahead of the car along z: from the car at -10, that is 25.
    EXPECT_NEAR(plane->GetTransform().GetPosition().z, -10.f + 35.f, 0.5f);
    StepSeconds(1.f);
    const Vector3 half = plane->GetTransform().GetPosition();
    // The car is at x = 3, but the plane keeps to the zone's own middle at 0.
    EXPECT_NEAR(half.x, 0.f, 1e-4f);
    EXPECT_NEAR(half.y, 1.f, 1e-4f);
    // The path runs from 35 ahead to 14 behind, so after half of the two seconds the plane is at
    // -10 + 10.5 = 0.5. It covers about 0.41 in a frame, so the limit allows one frame of error.
    EXPECT_NEAR(half.z, -10.f + (35.f - 14.f) / 2.f, 0.5f) << "linear over the flight";
    StepSeconds(1.1f);
    EXPECT_FALSE(plane->ActiveSelf()) << "hidden when it has passed";
}

TEST_F(Hazards, TheCommandersDeathStopsTheStrikeAtOnceAndRemovesTheZone) {
    BombingArea* zone = Zone();
    Target* soldier = Unit("Soldier", "Enemy", {0.f, 0.f, 0.f});
    Target* boss = Unit("Commander", "Enemy", {1.f, 0.f, 0.f});
    Target* second = Unit("Second Commander", "Enemy", {2.f, 0.f, 0.f});
    ordinary = soldier;
    // The zone destroys itself below, so its end is checked through a reference; the plain `zone`
    // pointer must not be used after that step.
    const eng::Ref<eng::GameObject> zoneObject = &zone->GetGameObject();
    zone->OnTriggerEnter(ColliderOf(soldier));
    EXPECT_EQ(zone->commander.Get(), nullptr) << "an enemy that does not command is ignored";
    zone->OnTriggerEnter(ColliderOf(boss));
    zone->OnTriggerEnter(ColliderOf(second));
    EXPECT_EQ(zone->commander.Get(), boss) << "the first commander stays";

    zone->OnTriggerEnter(ColliderOf(car));
    // Runs into the first salvo, so that the commander dies while bombs are still falling and not
    // in a pause.
    StepSeconds(2.f + 0.5f + kFrame);
    const std::size_t fallen = bombs.size();
    ASSERT_GE(fallen, 1u);
    second->OnDeadAction.Invoke();
    EXPECT_TRUE(zone->IsStriking()) << "only its own commander ends the strike";
    boss->OnDeadAction.Invoke();
    // Checked before any step: the strike must end within the death callback, while the object
    // itself is removed in the step that follows.
    EXPECT_FALSE(zone->IsStriking());
    Step();
    EXPECT_EQ(zoneObject.Get(), nullptr) << "the zone is gone";
    StepSeconds(30.f);
    EXPECT_EQ(bombs.size(), fallen) << "no bomb after the commander's death";
}

TEST_F(Hazards, ACommanderDeadBeforeTheStrikeLeavesTheZoneToStrikeOnEntry) {
    BombingArea* zone = Zone();
    Target* boss = Unit("Commander", "Enemy", {1.f, 0.f, 0.f});
    zone->OnTriggerEnter(ColliderOf(boss));
    // The same death that removes a striking zone leaves an idle one in place, still ready for the
    // car.
    boss->OnDeadAction.Invoke();
    Step();
    zone->OnTriggerEnter(ColliderOf(car));
    StepSeconds(40.f);
    EXPECT_TRUE(zone->IsStriking());
    // With the values of the first timing case a salvo has at most four bombs, so six need at
    // least two salvos.
    EXPECT_GE(bombs.size(), 6u) << "several salvos";
}

TEST_F(Hazards, SpacingThatCannotFitStillEndsEachDrawAndKeepsBombsInReach) {
    BombingArea* zone = Zone();
    // Two points within 1 of the car are at most 2 apart, so a spacing of 50 can never be met. The
    // search for a free place has to give up, and reach then wins over spacing.
    zone->BoomRadius = 50.f;
    zone->CanBoomRadius = 1.f;
    zone->minBoomCount = 4;
    // With the upper count exclusive, 4 and 5 fix the salvo at four bombs.
    zone->maxBoomCount = 5;
    zone->OnTriggerEnter(ColliderOf(car));
    StepSeconds(2.f + 4 * 0.5f);
    ASSERT_EQ(bombs.size(), 4u);
    for (const Bomb& b : bombs) EXPECT_LE(std::hypot(b.position.x - 3.f, b.position.z + 10.f), 1.f + 1e-4f);
}

struct TrapCase {
    const char* name;
    float interval, stay;
    std::vector<float> shocks;  // seconds after entry
};

class TrapShocks : public Hazards, public ::testing::WithParamInterface<TrapCase> {};

TEST_P(TrapShocks, ShocksAtOnceAndThenEveryIntervalWhileTheCarStays) {
    const TrapCase& c = GetParam();
    auto* trap = eng::GameObject::Create("Trap")->AddComponent<ElectrichEdgepig>();
    trap->data = TrapItemData(0.f, 10.f, DamageType::piercingDamage, 0.f, c.interval, false);
    Step();
    const float entered = Now();
    trap->OnTriggerEnter(ColliderOf(car));
    trap->OnTriggerEnter(ColliderOf(car));  // a second contact starts no second routine
    StepSeconds(c.stay);
    trap->OnTriggerExit(ColliderOf(car));
    // Waits longer than any interval used here, so a routine that outlived the exit would add a
    // shock and break the count.
    StepSeconds(3.f);
    // The count must match before the loop indexes both lists.
    ASSERT_EQ(car->hits.size(), c.shocks.size());
    for (std::size_t i = 0; i < c.shocks.size(); ++i) {
        EXPECT_NEAR(car->hits[i].at - entered, c.shocks[i], 2 * kFrame) << "shock " << i;
        EXPECT_EQ(car->hits[i].attacker, nullptr);
        EXPECT_FLOAT_EQ(car->hits[i].damage, 10.f);
        EXPECT_EQ(car->hits[i].type, DamageType::piercingDamage);
        EXPECT_EQ(car->hits[i].effect, 70014);
    }
}

INSTANTIATE_TEST_SUITE_P(Hazards, TrapShocks,
                         ::testing::Values(TrapCase{"OneSecond", 1.f, 2.5f, {0.f, 1.f, 2.f}},
                                           TrapCase{"Quick", 0.4f, 1.f, {0.f, 0.4f, 0.8f}},
                                           TrapCase{"LeftAtOnce", 1.f, 0.2f, {0.f}}),
                         [](const ::testing::TestParamInfo<TrapCase>& param) { return param.param.name; });

// Leaving ends the routine and coming back starts a fresh one.
TEST_F(Hazards, ATrapShocksAgainAtOnceOnReentryAndIgnoresAllButThePlayer) {
    auto* trap = eng::GameObject::Create("Trap")->AddComponent<ElectrichEdgepig>();
    trap->data = TrapItemData(0.f, 10.f, DamageType::normalDamage, 0.f, 1.f, false);
    Target* soldier = Unit("Soldier", "Enemy", {0.f, 0.f, 0.f});
    Step();
    trap->OnTriggerEnter(ColliderOf(soldier));
    EXPECT_FALSE(trap->IsDamaging());
    trap->OnTriggerEnter(ColliderOf(car));
    StepSeconds(0.5f);
    trap->OnTriggerExit(ColliderOf(soldier));
    EXPECT_TRUE(trap->IsDamaging()) << "another leaving does not stop it";
    trap->OnTriggerExit(ColliderOf(car));
    StepSeconds(0.2f);
    const float back = Now();
    trap->OnTriggerEnter(ColliderOf(car));
    Step();
    ASSERT_EQ(car->hits.size(), 2u);
    // The return comes 0.7 s after the first shock, within the interval of 1 s, so no old timer
    // explains this hit. The limit is far below a frame: the shock falls before the clock moves
    // on.
    EXPECT_NEAR(car->hits[1].at, back, 1e-4f);
    EXPECT_TRUE(soldier->hits.empty());
}

}  // namespace
