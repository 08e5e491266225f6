#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"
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

korvane_app::CommandLine::Outcome Parse(std::vector<const char*> args) {
    args.insert(args.begin(), "korvane");
    korvane_app::CommandLine cli;
    return cli.Parse(static_cast<int>(args.size()), args.data());
}

}  // namespace

TEST(SampleScene, SameSeedGivesTheSameDigestAfterAThousandFrames) {
    const std::string first = RunSample(42, 1000);
    EXPECT_EQ(first, RunSample(42, 1000));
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
    EXPECT_GT(spawner->GetComponent<korvane_app::SampleSpawner>()->Spawned(), 40);
    EXPECT_LE(spawner->GetTransform().ChildCount(), 12);
    EXPECT_GT(spawner->GetTransform().ChildCount(), 0);
}

TEST(CommandLine, Outcomes) {
    struct Case {
        std::vector<const char*> args;
        std::optional<int> exit;
        const char* textHas;
    };
    const Case cases[] = {
        {{"--headless", "--max-frames", "600", "--seed", "3"}, std::nullopt, ""},
        {{"--bogus"}, 2, "Usage:"},
        {{"--max-frames", "-1"}, 2, "Usage:"},
        {{"--seed", "abc"}, 2, "--seed"},
        {{"--help"}, 0, "--max-frames"},
        {{"--version"}, 0, "korvane "},
        {{"--headless", "--ads", "skip", "--language", "Korean", "--log-level", "info", "--data-dir", "/tmp/k",
          "--report", "r.json"},
         std::nullopt, ""},
        {{"--ads", "sometimes"}, 2, "--ads"},
        {{"--language", "French"}, 2, "--language"},
        {{"--log-level", "loud"}, 2, "--log-level"},
        {{"--report"}, 2, "--report"},
        {{"--data-dir"}, 2, "--data-dir"},
    };
    for (const Case& c : cases) {
        const auto outcome = Parse(c.args);
        EXPECT_EQ(outcome.exitCode, c.exit) << c.args[0];
        EXPECT_NE(outcome.output.find(c.textHas), std::string::npos) << c.args[0] << ": " << outcome.output;
    }
}
