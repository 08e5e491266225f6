/*
 * Runs a headless engine and checks its clocks, its stop conditions, its repeatability and its
 * error report for a missing scene. Frames are driven either by calling Step and RunFor directly
 * or through HeadlessDriver, which takes limits and returns the frames and game seconds it ran.
 * Small behaviours supply the activity: one moves at random so that the scene digest depends on
 * the seed, the other asks the engine to quit. An engine has to be created before the objects that
 * are to run in it.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/app/Engine.h"
#include "engine/app/HeadlessDriver.h"
#include "engine/app/SceneDigest.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"

namespace {

// Wanders by random steps: the digest follows the seed.
class Wanderer : public eng::Behaviour {
public:
    void Update() override {
        GetTransform().Translate({eng::Random::Range(-1.f, 1.f), 0.f, eng::Random::Range(-1.f, 1.f)});
    }
};

eng::HeadlessDriver::Limits Frames(int frames) {
    eng::HeadlessDriver::Limits limits;
    limits.maxFrames = frames;
    return limits;
}

class Quitter : public eng::Behaviour {
public:
    eng::Engine* engine = nullptr;
    int frames = 0;
    void Update() override {
        // The request comes from inside the fifth Update, and that frame still counts, so the
        // driver reports 5.
        if (++frames == 5) engine->RequestQuit();
    }
};

eng::EngineConfig Config(uint64_t seed, std::filesystem::path content = {}) {
    eng::EngineConfig config;
    config.seed = seed;
    config.contentRoot = std::move(content);
    return config;
}

uint64_t WanderDigest(uint64_t seed) {
    auto engine = eng::Engine::CreateHeadless(Config(seed));
    // Create names no world, so the engine must already exist for the object to land in the world
    // that is digested below.
    eng::GameObject::Create("W")->AddComponent<Wanderer>();
    eng::HeadlessDriver::Run(*engine, Frames(100));
    return eng::SceneDigest::Compute(engine->GetWorld());
}

}  // namespace

TEST(Engine, StepRunsOneFrameAndOnePhysicsStepAtTheFixedStep) {
    auto engine = eng::Engine::CreateHeadless();
    engine->Step(0.02f);
    EXPECT_EQ(engine->GetWorld().Clock().frameCount, 1);
    EXPECT_NEAR(engine->GetWorld().Clock().fixedTime, 0.02f, 1e-6f);
    // With the step above this makes 50 steps of 0.02 s, which is 1 s of fixed time.
    for (int i = 0; i < 49; ++i) engine->Step(0.02f);
    EXPECT_NEAR(engine->GetWorld().Clock().fixedTime, 1.f, 1e-4f) << "one step per frame, no drift";
    EXPECT_EQ(engine->RunFor(1.f, 0.25f), 4);
}

TEST(Engine, HeadlessDriverStopsAtTheFirstLimitOrOnQuit) {
    auto engine = eng::Engine::CreateHeadless();
    eng::HeadlessDriver::Limits limits;
    // 0.5 s at 0.1 s a frame ends after 5 frames.
    limits.maxSeconds = 0.5f;
    limits.frameTime = 0.1f;
    auto r = eng::HeadlessDriver::Run(*engine, limits);
    EXPECT_EQ(r.frames, 5);
    EXPECT_NEAR(r.gameSeconds, 0.5, 1e-6);
    auto* quitter = eng::GameObject::Create("Q")->AddComponent<Quitter>();
    quitter->engine = engine.get();
    // The same engine runs again, and the result counts this run's frames alone: 5, not 10.
    r = eng::HeadlessDriver::Run(*engine, Frames(1000));
    EXPECT_EQ(r.frames, 5);
}

TEST(Engine, SameSeedSameDigest) {
    EXPECT_EQ(WanderDigest(7), WanderDigest(7));
    EXPECT_NE(WanderDigest(7), WanderDigest(8));
}

TEST(Engine, MissingSceneIsReportedWithItsName) {
    auto engine = eng::Engine::CreateHeadless(Config(0, "/nonexistent-korvane-content"));
    eng::LoadReport report;
    report.SetLogging(false);
    EXPECT_EQ(engine->LoadScene("Assets/None.scene.json", report), nullptr);
    EXPECT_NE(report.ToString().find("Assets/None.scene.json"), std::string::npos) << report.ToString();
}
