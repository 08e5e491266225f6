// A whole stage frame: the game booted headless on the shipped content, chapter 1's Fight4
// ("Grass_Fight4") loaded by the menu, begun through the pre-start window's continue (as a
// player's press would), and the player's car steered by the touch stick towards the nearest
// live enemy, as the bot steers. The car is healed between frames so the fight, not the
// failure window, is what gets measured. Counters, all from one run:
//   ratio_vs_physics  a whole frame over the physics it steps (the physics systems' fixed
//                     steps, timed inside the same frames)
//   sim_x_realtime    simulated seconds over wall seconds (one core)
//   allocs_per_frame  heap allocations per frame in the fight, once the first shots are out
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "bench/AllocCounter.h"
#include "bench/BenchTiming.h"
#include "engine/app/Engine.h"
#include "engine/core/LoadReport.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/core/WorldSystem.h"
#include "framework/base/Registry.h"
#include "framework/entity/Entity.h"
#include "framework/entity/EntityComponent.h"
#include "framework/setting/SettingComponent.h"
#include "game/core/GameEntry.h"
#include "game/entity/TargetableObject.h"
#include "game/flow/GameBoot.h"
#include "game/modes/AdventureGame.h"
#include "game/flow/ProcedureMain.h"
#include "game/presentation/TouchControlComponent.h"
#include "game/services/SDKWrapper.h"
#include "game/ui/windows/StageWindowHooks.h"
#include "game/units/EnemyChariot.h"
#include "game/units/EnemyPerson.h"
#include "game/units/PlayerChariot.h"
#include "game/units/PlayerChariotData.h"
#include "packages/sdk/AdsMode.h"

namespace {

using namespace Korvane;

constexpr float kFrame = 1.f / 60.f;
constexpr int kFight4StageIndex = 6;  // map 0, chapter 0: the chapter row of "Grass_Fight4"
constexpr int kWarmUpFrames = 180;    // the first volleys fill the bullet and effect pools

/// Wall time of the physics systems' fixed steps, taken by two systems that run their fixed
/// step first and last (only the physics systems have one between them).
struct PhysicsTiming {
    std::chrono::steady_clock::time_point began;
    double seconds = 0.0;
    bool counting = false;
};

template <bool Last>
class PhysicsStepEdge final : public eng::WorldSystem {
public:
    explicit PhysicsStepEdge(PhysicsTiming& timing) : m_timing(timing) {}
    int Order() const override { return Last ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min(); }
    void FixedStep(eng::World&) override {
        const auto now = std::chrono::steady_clock::now();
        if (!Last) {
            m_timing.began = now;
        } else if (m_timing.counting) {
            m_timing.seconds += std::chrono::duration<double>(now - m_timing.began).count();
        }
    }

private:
    PhysicsTiming& m_timing;
};

class Stage {
public:
    bool Boot(std::string& error) {
        eng::EngineConfig config;
        config.contentRoot = KORVANE_SOURCE_CONTENT_DIR;
        config.seed = 1;
        m_engine = eng::Engine::CreateHeadless(config);
        SDKWrapper::UseLocalProviders(pkg::AdsMode::Complete, {});
        eng::LoadReport report;
        if (!GameBoot::Boot(*m_engine, {}, report, error)) {
            error += report.ToString();
            return false;
        }
        // Before the first frame: the menu reads the stored stage when it picks the scene.
        fw::Registry::Get<fw::SettingComponent>()->SetInt("Setting.GameStageIndex", kFight4StageIndex);
        for (int i = 0; i < 3000 && !Ready(); ++i) m_engine->Step(kFrame);
        if (!Ready()) {
            error = "Grass_Fight4 did not reach its pre-start window";
            return false;
        }
        // The pre-start window's continue, through the hook its button calls.
        StageWindowHooks::Call(&StageWindowHooks::preStartContinue, "bench pre-start continue");
        if (!Game()->GameBegin()) {
            error = "the stage did not begin";
            return false;
        }
        m_engine->GetWorld().AddSystem<PhysicsStepEdge<false>>(physics);
        m_engine->GetWorld().AddSystem<PhysicsStepEdge<true>>(physics);
        for (int i = 0; i < kWarmUpFrames; ++i) Frame();
        return true;
    }

    static AdventureGame* Game() { return ProcedureMain::Current<AdventureGame>(); }
    static bool Ready() {
        const AdventureGame* game = Game();
        return game && game->MainPlayer() && game->EnemyCount() > 0;
    }
    static bool InFight() {
        const AdventureGame* game = Game();
        const PlayerChariot* car = game ? game->MainPlayer() : nullptr;
        return game && game->GameBegin() && !game->GameOver() && car && !car->IsDead();
    }

    /// The stick, set before the frame as the bot sets it: towards the nearest live enemy.
    void Steer() {
        AdventureGame* game = Game();
        PlayerChariot* car = game ? game->MainPlayer() : nullptr;
        TouchControlComponent* touch = GameEntry::TouchControl();
        if (!car || !touch) return;
        if (PlayerChariotData* data = car->GetPlayerData()) data->SetHP(data->MaxHP());
        const eng::Vector3 at = car->GetTransform().GetPosition();
        float best = std::numeric_limits<float>::max();
        eng::Vector3 target = at;
        for (const fw::Entity* entity : GameEntry::Entity()->GetAllLoadedEntities()) {
            auto* unit = dynamic_cast<TargetableObject*>(entity ? entity->Logic() : nullptr);
            if (!unit || unit->IsDead() || !(dynamic_cast<EnemyChariot*>(unit) || dynamic_cast<EnemyPerson*>(unit)))
                continue;
            const eng::Vector3 p = unit->GetTransform().GetPosition();
            const float d = (p.x - at.x) * (p.x - at.x) + (p.z - at.z) * (p.z - at.z);
            if (d < best) best = d, target = p;
        }
        // Stop a few metres short: the guns reach, the car does not ram.
        if (best > 36.f && best < std::numeric_limits<float>::max()) {
            const float yaw = std::atan2(target.x - at.x, target.z - at.z) - touch->tmAdditionnalRotation * (3.14159265f / 180.f);
            if (!m_pushing) touch->OnMoveStart();
            m_pushing = true;
            touch->GetMoveForward({std::sin(yaw), std::cos(yaw)});
        } else if (m_pushing) {
            m_pushing = false;
            touch->OnMoveEnd();
        }
    }

    void Frame() {
        Steer();
        m_engine->Step(kFrame);
    }
    void Step() { m_engine->Step(kFrame); }
    eng::World& World() { return m_engine->GetWorld(); }

    ~Stage() { m_engine.reset(); }

    PhysicsTiming physics;

private:
    std::unique_ptr<eng::Engine> m_engine;
    bool m_pushing = false;
};

void BM_Stage(benchmark::State& state) {
    Stage stage;
    std::string error;
    if (!stage.Boot(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    bench::Stopwatch clock;
    std::size_t allocs = 0;
    long frames = 0;
    const double fixedBefore = stage.World().Clock().fixedTime;
    const int enemiesBefore = Stage::Game()->EnemyCount();
    const eng::Vector3 startedAt = Stage::Game()->MainPlayer()->GetTransform().GetPosition();
    for (auto _ : state) {
        // A fight won (or lost) early leaves the rest of the iterations unmeasured;
        // fight_frames says how many were.
        if (!Stage::InFight()) continue;
        stage.Steer();
        bench::AllocationScope scope;
        stage.physics.counting = true;
        clock.Time([&] { stage.Step(); });
        stage.physics.counting = false;
        allocs += scope.Count();
        ++frames;
    }
    state.counters["fight_frames"] = static_cast<double>(frames);
    if (frames == 0) {
        state.SkipWithError("the fight was over before the first measured frame");
        return;
    }
    // That it was a fight: how far the car got from where it was, and the enemies left.
    if (const PlayerChariot* car = Stage::InFight() ? Stage::Game()->MainPlayer() : nullptr)
        state.counters["car_moved_m"] = eng::Vector3::Distance(startedAt, car->GetTransform().GetPosition());
    if (const AdventureGame* game = Stage::Game()) {
        state.counters["enemies_at_start"] = enemiesBefore;
        state.counters["enemies_at_end"] = game->EnemyCount();
    }
    const double physicsPerFrame = stage.physics.seconds / static_cast<double>(frames);
    state.counters["fixed_steps_per_frame"] = (stage.World().Clock().fixedTime - fixedBefore) /
                                              stage.World().Clock().fixedDeltaTime / static_cast<double>(frames);
    state.counters["frame_us"] = clock.SecondsPerCall() * 1e6;
    state.counters["physics_us_per_frame"] = physicsPerFrame * 1e6;
    state.counters["ratio_vs_physics"] = clock.SecondsPerCall() / physicsPerFrame;
    state.counters["sim_x_realtime"] = kFrame / clock.SecondsPerCall();
    state.counters["allocs_per_frame"] = bench::AllocationCountingAvailable()
                                             ? static_cast<double>(allocs) / static_cast<double>(frames)
                                             : -1.0;
}

}  // namespace

// Twenty simulated seconds of the fight.
BENCHMARK(BM_Stage)->Unit(benchmark::kMicrosecond)->Iterations(1200);
