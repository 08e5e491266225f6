/*
 * Steps particle systems at a fixed 1/60 s and checks how many particles live, where they are and
 * how they look, with no window involved. Make switches continuous emission off, so a test gets
 * just the particles it asks for through bursts, Emit or a rate of its own. Run then advances the
 * fixture's World, and the tests read the particle list directly.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/ParticleSystem.h"
#include "engine/core/RenderRegistry.h"
#include "engine/core/World.h"

using namespace eng;

namespace {

class Particles : public ::testing::Test {
protected:
    ParticleSystem* Make(Vector3 position = {}) {
        GameObject* go = GameObject::Create("Effect");
        go->GetTransform().SetPosition(position);
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->rateOverTime = 0.f;
        return ps;
    }
    void Run(float seconds) {
        // Adding 0.5 rounds to the nearest whole step, so a product that lands just under a whole
        // number does not lose a step: 0.6 s gives 36 steps.
        for (int i = 0, n = static_cast<int>(seconds * 60.f + 0.5f); i < n; ++i) world.Step(1.f / 60.f);
    }
    World world;
};

}  // namespace

TEST_F(Particles, BurstLivesItsLifetimeHeadless) {
    ParticleSystem* ps = Make();
    // Set before Play, since the burst at time 0 is emitted inside that call and not at the next
    // step.
    ps->bursts = {{0.f, 20}, {0.5f, 5}};
    ps->loop = false;
    ps->startLifetimeMin = ps->startLifetimeMax = 1.f;
    ps->Stop(true);
    ps->Play();  // the burst at 0 fires on play
    EXPECT_EQ(ps->ParticleCount(), 20);
    Run(0.6f);
    EXPECT_EQ(ps->ParticleCount(), 25);
    Run(0.5f);  // the first burst has died, the second lives until 1.5 s
    EXPECT_EQ(ps->ParticleCount(), 5);
    EXPECT_FALSE(ps->IsPlaying()) << "one cycle of one second, not looping";
    // This reaches 1.6 s, past the end of the second burst, born at 0.5 s with a life of 1 s.
    // IsAlive differs from IsPlaying: playing had already ended while 5 particles were left.
    Run(0.5f);
    EXPECT_EQ(ps->ParticleCount(), 0);
    EXPECT_FALSE(ps->IsAlive());
}

TEST_F(Particles, ContinuousEmissionMovesAlongTheEmitterAndRespectsTheCap) {
    ParticleSystem* ps = Make({0, 2, 0});
    ps->GetTransform().SetEulerAngles({-90, 0, 0});  // forward is up
    ps->rateOverTime = 30.f;
    // With no angle and no radius each particle leaves the emitter's own position straight along
    // forward, so its height depends on its age alone.
    ps->shapeAngle = 0.f;
    ps->shapeRadius = 0.f;
    ps->startSpeedMin = ps->startSpeedMax = 4.f;
    ps->startLifetimeMin = ps->startLifetimeMax = 10.f;
    // At 30 a second the cap of 45 is reached after 1.5 s, half a second before the last checks.
    ps->maxParticles = 45;
    Run(1.f);
    EXPECT_NEAR(ps->ParticleCount(), 30, 1);
    float highest = 0.f;
    for (const auto& p : ps->Particles()) highest = std::max(highest, p.position.y);
    EXPECT_NEAR(highest, 2.f + 4.f * 1.f, 0.2f) << "the oldest particle rose 4 m/s for a second";
    Run(1.f);
    EXPECT_EQ(ps->ParticleCount(), 45);
    const Bounds& b = ps->WorldBounds();
    // The oldest particle is about 2 s old here and stands near 2 + 4 * 2 = 10.
    EXPECT_GT(b.Max().y, 9.f);
    // Nothing new since the cap was hit at 1.5 s: the youngest is 0.5 s (2 m) up, box padded by its size.
    EXPECT_NEAR(b.Min().y + ps->startSizeMax, 2.f + 4.f * 0.5f, 0.2f);
}

TEST_F(Particles, SizeAndColourFollowTheirCurvesOverLife) {
    ParticleSystem* ps = Make();
    ps->startSizeMin = ps->startSizeMax = 2.f;
    ps->startLifetimeMin = ps->startLifetimeMax = 1.f;
    ps->sizeOverLifetime = Curve::Linear(0, 1, 1, 0);
    ps->colorOverLifetime = {Color::White(), Color::Red(), {1, 0, 0, 0}};
    ps->Emit(1);
    Run(0.5f);
    ASSERT_EQ(ps->ParticleCount(), 1);
    Vector3 where;
    float size;
    Color color;
    // Half-way through life the size curve gives 0.5, and 0.5 times the start size 2 is 1. The
    // tolerance leaves room for one step of ageing, which changes the size by 2 / 60, about 0.033.
    ps->Evaluate(ps->Particles()[0], where, size, color);
    EXPECT_NEAR(size, 1.f, 0.05f);
    EXPECT_NEAR(color.g, 0.f, 0.05f) << "half-way is the middle key, red";
    EXPECT_NEAR(color.a, 1.f, 0.05f);
}

TEST_F(Particles, RunsRepeatWithoutTouchingTheGameRandomSource) {
    auto positions = [](uint64_t seed) {
        World w(World::Config{seed});
        GameObject* go = GameObject::Create("Effect");
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->shape = ParticleShape::Sphere;
        ps->rateOverTime = 50.f;
        for (int i = 0; i < 30; ++i) w.Step(1.f / 60.f);
        std::vector<float> xs;
        for (const auto& p : ps->Particles()) xs.push_back(p.position.x);
        // Drawn after the particles have run, so a particle that took numbers from the world's
        // source would shift this value.
        const float next = w.Rng().Value01();
        return std::pair{xs, next};
    };
    const auto a = positions(1), b = positions(1), c = positions(2);
    EXPECT_EQ(a.first, b.first);
    EXPECT_EQ(a.first, c.first) << "particles do not draw from the world's seeded source";
    // Shows that the two seeds really give different worlds; without it the equal positions above
    // could come from a seed that has no effect.
    EXPECT_NE(a.second, c.second);
}

TEST_F(Particles, InactiveSystemsDoNotAdvance) {
    ParticleSystem* ps = Make();
    ps->playOnAwake = false;  // coming live again would restart it
    ps->startLifetimeMin = ps->startLifetimeMax = 1.f;
    ps->Emit(3);
    ps->GetGameObject().SetActive(false);
    Run(2.f);
    // Two seconds is twice the lifetime, so the count holds only if ages stand still while the
    // object is inactive.
    EXPECT_EQ(ps->ParticleCount(), 3);
    ps->GetGameObject().SetActive(true);
    Run(1.1f);
    EXPECT_EQ(ps->ParticleCount(), 0);
}

TEST_F(Particles, PlayOnAwakeStartsAtTheNextStepEachTimeTheObjectComesLive) {
    // Pooled effects are placed after they come live and are hidden and shown again: each show
    // must play its burst anew, even when the last one was cut short, and from where the effect
    // stands by its first step.
    ParticleSystem* ps = Make();
    ps->bursts = {{0.f, 12}};
    ps->loop = false;
    ps->duration = 0.5f;
    // Zero radius and zero speed keep the particles on the spot where they were emitted, so their
    // x can be compared with the emitter's.
    ps->shapeRadius = 0.f;
    ps->startSpeedMin = ps->startSpeedMax = 0.f;
    ps->startLifetimeMin = ps->startLifetimeMax = 0.4f;
    GameObject& go = ps->GetGameObject();
    float x = 0.f;
    for (float shownFor : {1.f, 0.1f}) {
        go.SetActive(false);
        go.SetActive(true);
        EXPECT_TRUE(ps->IsPlaying());
        EXPECT_EQ(ps->ParticleCount(), 0) << "the start waits for the step";
        x += 10.f;
        // Moved after it was shown but before the first step, so a burst fired on activation would
        // be left behind at the old place.
        go.GetTransform().SetPosition({x, 0.f, 0.f});
        Run(1 / 60.f);
        ASSERT_EQ(ps->ParticleCount(), 12) << "shown for " << shownFor << " s before";
        EXPECT_NEAR(ps->Particles()[0].position.x, x, 1e-4f) << "the burst leaves from where the effect is";
        Run(shownFor);
    }
    ps->playOnAwake = false;
    // Lets the last burst die, as its particles live 0.4 s, so a count above zero at the end could
    // only come from a new emission.
    Run(1.f);
    go.SetActive(false);
    go.SetActive(true);
    Run(1 / 60.f);
    EXPECT_EQ(ps->ParticleCount(), 0) << "without play on awake, showing again does not emit";
}
