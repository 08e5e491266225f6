/*
 * Runs the sample scene headless on a fixed seed, once to compare world digests and once to check
 * the spawner's child count. Both tests build their engine through the same helper, which
 * registers the sample components before the scene is loaded.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/SampleComponents.h"
#include "app/SampleSpawner.h"
#include "engine/app/Engine.h"
#include "engine/app/HeadlessDriver.h"
#include "engine/app/SceneDigest.h"
#include "engine/core/GameObject.h"

namespace {

std::unique_ptr<eng::Engine> SampleEngine(uint64_t seed) {
    eng::EngineConfig config;
    config.contentRoot = KORVANE_SOURCE_CONTENT_DIR;
    config.seed = seed;
    auto engine = eng::Engine::CreateHeadless(config);
    korvane_app::RegisterSampleComponents();
    return engine;
}

// Builds a fresh engine per call, so two runs share only the seed and frame count. The checks are
// EXPECT because ASSERT cannot return from a non-void function.
std::string RunSample(uint64_t seed, int frames) {
    auto engine = SampleEngine(seed);
    eng::LoadReport report;
    EXPECT_NE(engine->LoadScene("Assets/Samples/Sample.scene.json", report), nullptr);
    EXPECT_FALSE(report.HasErrors()) << report.ToString();
    eng::HeadlessDriver::Limits limits;
    limits.maxFrames = frames;
    eng::HeadlessDriver::Run(*engine, limits);
    return eng::SceneDigest::ToHex(eng::SceneDigest::Compute(engine->GetWorld()));
}

}  // namespace

TEST(SampleScene, SameSeedGivesTheSameDigestAfterAThousandFrames) {
    const std::string first = RunSample(42, 1000);
    EXPECT_EQ(first, RunSample(42, 1000));
    // Without this, a digest that ignored the seed would pass too.
    EXPECT_NE(first, RunSample(43, 1000));
}

TEST(SampleScene, SpawnerRoutineKeepsItsCap) {
    auto engine = SampleEngine(1);
    eng::LoadReport report;
    ASSERT_NE(engine->LoadScene("Assets/Samples/Sample.scene.json", report), nullptr);
    eng::HeadlessDriver::Limits limits;
    limits.maxSeconds = 20.f;
    eng::HeadlessDriver::Run(*engine, limits);
    eng::GameObject* spawner = eng::GameObject::Find("Spawner");
    ASSERT_NE(spawner, nullptr);
    // The total must pass 40 while at most 12 children remain, so a spawner that merely stopped at
    // 12 fails.
    EXPECT_GT(spawner->GetComponent<korvane_app::SampleSpawner>()->Spawned(), 40);
    EXPECT_LE(spawner->GetTransform().ChildCount(), 12);
    EXPECT_GT(spawner->GetTransform().ChildCount(), 0);
}
