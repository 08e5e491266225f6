// One frame of a fight: N armed units in two camps in squads, each weapon picking the nearest
// hostile in its view, charging, firing volleys of pooled bullets that fly, hit and go back
// to their pool (or break at their flight limit into a pooled effect). The units cannot die,
// so the fight stays in its steady state. Weapons join one by one over a whole fire and reload
// cycle, so every phase of the cycle is in each frame and a window of frames sees them all
// alike at any N. Costs are the thread's CPU time, the median over whole cycles, so a stall
// from elsewhere on the machine moves no figure; the ratio's small arena runs in turns with
// the large one, so a machine that gets busier or quieter during the run moves both sides
// alike. The counters
// are described where they are set, at the end of BM_Combat.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bench/AllocCounter.h"
#include "engine/animation/AnimationComponents.h"
#include "engine/assets/AssetCache.h"
#include "engine/assets/MemoryAssetSource.h"
#include "engine/core/Camera.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/RenderComponents.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsWorld.h"
#include "framework/base/FrameworkRoot.h"
#include "framework/datatable/DataTable.h"
#include "framework/datatable/DataTableComponent.h"
#include "framework/entity/EntityComponent.h"
#include "framework/event/EventComponent.h"
#include "framework/resource/ResourceComponent.h"
#include "game/core/GameEntry.h"
#include "game/data/DRBullet.h"
#include "game/data/DREntity.h"
#include "game/data/DRWeapon.h"
#include "game/entity/EntityExtension.h"
#include "game/flow/GameBoot.h"
#include "game/entity/TargetableObject.h"
#include "game/entity/TargetableObjectData.h"
#include "game/units/Bullet.h"
#include "game/units/Weapon.h"
#include "game/units/WeaponData.h"

namespace {

using namespace Korvane;

constexpr float kStep = 1.f / 60.f;
constexpr float kSpacing = 5.f;
// Units fight in squads of ten on a 4-wide grid, squads farther apart than a weapon sees and a
// round flies, so a unit has the same neighbours, targets and shots at every N: what grows
// with N is the engine's share alone.
constexpr int kSquad = 10;
constexpr int kSquadSide = 4;
constexpr float kSquadSpacing = 48.f;
// Three shots 0.2 s apart, then a 1.5 s reload: one cycle, with the search beat, fits 2.2 s.
constexpr int kCycleFrames = 132;
// The weapons' beats drift in and out of step over about a dozen cycles, so the rounds and
// sparks in flight swell and ebb with that period: two of them fill every pool to the fight's
// high-water mark, and a window of a whole one sees every phase alike.
constexpr int kWarmUpFrames = 24 * kCycleFrames;
constexpr int kWindowCycles = 12;

class ArenaUnitData final : public TargetableObjectData {
public:
    ArenaUnitData(int id, CampType camp) : TargetableObjectData(id, 10101, camp) { SetHP(MaxHP()); }
    int32_t MaxHP() const override { return 1 << 30; }
};

/// A plain armed body: a sphere on the units' layer with a weapon point.
class ArenaUnit final : public TargetableObject {
public:
    ImpactData GetImpactData() const override { return {Camp(), m_Data ? m_Data->HP() : 0, 0.f, 0}; }
    CampType Camp() const override { return m_Data ? m_Data->Camp() : CampType::Unknown; }
};

class Arena {
public:
    explicit Arena(int units) {
        Register();
        const std::string root = "Assets/GameMain/Sources/Entities/";
        m_source.Add(root + "Unit.tmpl.json", R"({"format": "template/1", "objects": [{"name": "Unit",
            "layer": "Targetable Object", "components": [{"type": "SphereCollider", "radius": 0.8}],
            "children": [{"name": "Weapon Point", "position": [0, 1, 0]}]}]})");
        m_source.Add(root + "Weapon.tmpl.json", R"({"format": "template/1", "objects": [{"id": 1, "name": "Weapon",
            "children": [{"id": 2, "name": "Fire Point", "position": [0, 0, 0.5]},
                         {"id": 3, "name": "View", "components": [{"type": "MeshFilter"},
                            {"type": "FieldOfView", "targetMask": ["Targetable Object"], "obstacleMask": ["Obstacles"],
                             "viewMeshFilter": {"$ref": 3}}]}]}]})");
        m_source.Add(root + "Bullet.tmpl.json", R"({"format": "template/1", "objects": [{"name": "Bullet",
            "components": [{"type": "SphereCollider", "radius": 0.1, "isTrigger": true},
                           {"type": "RigidBody", "isKinematic": true, "useGravity": false}]}]})");
        m_source.Add(root + "Spark.tmpl.json", R"({"format": "template/1", "objects": [{"name": "Spark"}]})");

        m_world = std::make_unique<eng::World>();
        m_world->AddSystem<eng::PhysicsWorld>();
        auto* go = eng::GameObject::Create("Framework");
        go->AddComponent<fw::FrameworkRoot>();
        go->AddComponent<fw::EventComponent>();
        go->AddComponent<fw::ResourceComponent>()->SetAssetCache(&m_cache);
        auto* tables = go->AddComponent<fw::DataTableComponent>();
        auto* entities = go->AddComponent<fw::EntityComponent>();
        // Pools large enough that the steady state never makes a new instance.
        for (const char* group : {"Chariot", "Weapon", "Bullet", "Effect", "Person", "Item"})
            (void)entities->AddEntityGroup({group, 600.f, 16 * units + 64, 600.f, 0});
        std::string error;
        (void)tables->CreateDataTable<DREntity>()->ParseData("\t10101\tunit\tUnit\n\t30001\tgun\tWeapon\n\t50001\tround\tBullet\n\t70001\tspark\tSpark\n",
                                                             {}, error);
        // Id, name, radius, angle, attack radius, interval, ammo, charge, bullet, count, fan, spread,
        // fire effect, sounds.
        (void)tables->CreateDataTable<DRWeapon>()->ParseData(
            "\t30001\t\tGun\t14\t360\t11\t0.2\t3\t1.5\t50001\t2\t10\t0\t70001\t0\t0\n", {}, error);
        // A missed round breaks at its flight limit into the spark, the muzzle flash is one too.
        (void)tables->CreateDataTable<DRBullet>()->ParseData("\t50001\tround\t1\t30\t12\t0\t0\t0\t0\t0\t0\t70001\t0\t0\n", {},
                                                             error);
        GameEntry::InitBuiltinComponents();

        const int squads = (units + kSquad - 1) / kSquad;
        const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(squads))));
        const float extent = static_cast<float>(side) * kSquadSpacing;
        auto* cameraObject = eng::GameObject::Create("Main Camera");
        cameraObject->SetTag("MainCamera");
        cameraObject->GetTransform().SetPosition({extent / 2.f, 80.f, extent / 2.f});
        cameraObject->GetTransform().SetEulerAngles({90.f, 0.f, 0.f});
        auto* camera = cameraObject->AddComponent<eng::Camera>();
        camera->orthographic = true;
        camera->orthographicSize = extent;
        camera->farClip = 200.f;

        std::vector<std::shared_ptr<ArenaUnitData>> shown;
        for (int i = 0; i < units; ++i) {
            const int squad = i / kSquad, member = i % kSquad;
            const int x = member % kSquadSide;
            const int z = member / kSquadSide;
            const CampType camp = (x + z) % 2 == 0 ? CampType::Player : CampType::Enemy;
            auto data = std::make_shared<ArenaUnitData>(EntityExtension::GenerateSerialId(), camp);
            data->SetPosition({static_cast<float>(squad % side) * kSquadSpacing + static_cast<float>(x) * kSpacing, 0.f,
                               static_cast<float>(squad / side) * kSquadSpacing + static_cast<float>(z) * kSpacing});
            EntityExtension::ShowChariot<ArenaUnit>(data);
            shown.push_back(std::move(data));
        }
        StepUntilShown(shown);
        // Each weapon attaches itself to its owner once shown; their timers start then, so
        // showing them over one cycle spreads their beats evenly.
        std::vector<std::shared_ptr<WeaponData>> weapons;
        for (int frame = 0; frame < kCycleFrames; ++frame) {
            for (std::size_t i = static_cast<std::size_t>(frame); i < shown.size(); i += kCycleFrames) {
                const auto& data = shown[i];
                weapons.push_back(
                    std::make_shared<WeaponData>(EntityExtension::GenerateSerialId(), 30001, data->Id(), data->Camp()));
                EntityExtension::ShowWeapon(weapons.back());
            }
            m_world->Step(kStep);
        }
        StepUntilShown(weapons);
        for (int i = 0; i < kWarmUpFrames; ++i) m_world->Step(kStep);
    }
    ~Arena() { m_world.reset(); }

    void Frame() { m_world->Step(kStep); }

private:
    // Shows are spread over frames; the fight starts once every one has landed.
    template <class TData>
    void StepUntilShown(const std::vector<std::shared_ptr<TData>>& records) {
        for (int frame = 0; frame < 6000; ++frame) {
            bool all = true;
            for (const auto& record : records) all = all && EntityExtension::GetGameEntity(record->Id()) != nullptr;
            if (all) return;
            m_world->Step(kStep);
        }
    }

    static void Register() {
        eng::ComponentRegistry& registry = eng::ComponentRegistry::Instance();
        eng::RegisterCoreComponents(registry);
        eng::RegisterPhysicsComponents(registry);
        eng::RegisterRenderComponents(registry);
        eng::RegisterAnimationComponents(registry);
        GameBoot::RegisterComponents();  // the framework's and the game's, with the table rows
    }

    eng::MemoryAssetSource m_source;
    eng::AssetCache m_cache{m_source};
    std::unique_ptr<eng::World> m_world;
};

/// CPU seconds this thread has run: time the scheduler gave to other processes on a busy
/// machine is not the fight's cost.
double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double Median(std::vector<double> values) {
    if (values.empty()) return 0.0;
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

/// Times whole cycles of frames, reading the clock only where a cycle starts and ends.
class CycleClock {
public:
    explicit CycleClock(std::size_t cycles) { m_cycles.reserve(cycles); }
    /// Runs one frame; true when it ended a cycle.
    template <class Fn>
    bool Frame(Fn&& fn) {
        if (m_frames % kCycleFrames == 0) m_start = ThreadSeconds();
        fn();
        if (++m_frames % kCycleFrames != 0) return false;
        m_cycles.push_back(ThreadSeconds() - m_start);
        return true;
    }
    double LastCycle() const { return m_cycles.empty() ? 0.0 : m_cycles.back(); }
    double MedianCycle() const { return Median(m_cycles); }

private:
    std::vector<double> m_cycles;
    double m_start = 0.0;
    long m_frames = 0;
};

constexpr int kSmall = 10;
constexpr int kLarge = 600;
// After each cycle of the large arena the small one runs as many unit-frames, so both sides of
// a ratio take about as long and see the machine in the same state.
constexpr int kReferenceCycles = kLarge / kSmall;

void BM_Combat(benchmark::State& state) {
    const int units = static_cast<int>(state.range(0));
    const auto cycles = static_cast<std::size_t>(state.max_iterations / kCycleFrames + 1);
    Arena arena(units);
    std::unique_ptr<Arena> small = units == kLarge ? std::make_unique<Arena>(kSmall) : nullptr;
    CycleClock clock(cycles);
    std::vector<double> ratios;
    ratios.reserve(cycles);
    long frames = 0;
    std::size_t allocs = 0;
    for (auto _ : state) {
        bench::AllocationScope scope;
        const bool cycleEnded = clock.Frame([&] { arena.Frame(); });
        allocs += scope.Count();
        ++frames;
        if (small && cycleEnded) {
            state.PauseTiming();
            const double start = ThreadSeconds();
            for (int i = 0; i < kReferenceCycles * kCycleFrames; ++i) small->Frame();
            ratios.push_back(clock.LastCycle() / (ThreadSeconds() - start));  // equal unit-frames
            state.ResumeTiming();
        }
    }
    // ns_per_unit: the CPU time of the median cycle, per frame and unit.
    state.counters["ns_per_unit"] = clock.MedianCycle() / kCycleFrames / static_cast<double>(units) * 1e9;
    // allocs_per_frame: heap allocations per measured frame, counted only after the warm-up
    // (every pool at the fight's high-water mark); -1 where allocations cannot be counted.
    state.counters["allocs_per_frame"] = bench::AllocationCountingAvailable() && frames > 0
                                             ? static_cast<double>(allocs) / static_cast<double>(frames)
                                             : -1.0;
    // ratio_600_vs_10: cost per unit at 600 over cost per unit at 10, the median over the
    // cycles of the large arena, each against the small arena's turn right after it. 1 is
    // linear growth.
    if (small) state.counters["ratio_600_vs_10"] = Median(ratios);
}

}  // namespace

// Whole cycles only: a partial one would weigh some phases more than others.
BENCHMARK(BM_Combat)->Arg(kSmall)->Arg(100)->Arg(kLarge)->Unit(benchmark::kMicrosecond)->Iterations(kWindowCycles * kCycleFrames);
