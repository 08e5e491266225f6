// The framework event pool with the arguments the game really passes: firing and draining a
// frame's worth of queued hide events (an asset name of 41 characters, a group name), and the
// whole show/hide round through the entity manager (pooled instances, success and hide events
// delivered). Counters: heap allocations per frame and per event (goal 0).
#include <benchmark/benchmark.h>

#include <string>
#include <string_view>

#include "bench/AllocCounter.h"
#include "engine/assets/AssetCache.h"
#include "engine/assets/MemoryAssetSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "framework/base/FrameworkRoot.h"
#include "framework/entity/EntityComponent.h"
#include "framework/entity/EntityLogic.h"
#include "framework/event/EventComponent.h"
#include "framework/event/HideEntityCompleteEventArgs.h"
#include "framework/event/ShowEntitySuccessEventArgs.h"
#include "framework/resource/ResourceComponent.h"

namespace {

constexpr float kFrame = 1.f / 60.f;
// As long as the game's unit templates ("Assets/GameMain/Entities/...").
constexpr std::string_view kAsset = "Assets/GameMain/Entities/Trucks.tmpl.json";
static_assert(kAsset.size() == 41);
const std::string kGroup = "Vehicle";

struct Counter {
    long delivered = 0;
    void On(eng::Object* /*sender*/, const fw::EventArgs& /*e*/) { ++delivered; }
};

double PerUnit(std::size_t allocs, long units) {
    return bench::AllocationCountingAvailable() ? static_cast<double>(allocs) / static_cast<double>(units) : -1.0;
}

// Each frame fires range(0) hide events (pooled arguments, filled as the entity manager fills
// them) and drains them through two subscribed handlers, as the framework update does.
void BM_EventPool(benchmark::State& state) {
    eng::World world;
    auto* go = eng::GameObject::Create("Framework");
    go->AddComponent<fw::FrameworkRoot>();
    auto* events = go->AddComponent<fw::EventComponent>();
    Counter a, b;
    events->Subscribe(fw::HideEntityCompleteEventArgs::EventId, fw::EventHandler(&a, &Counter::On));
    events->Subscribe(fw::HideEntityCompleteEventArgs::EventId, fw::EventHandler(&b, &Counter::On));
    const int n = static_cast<int>(state.range(0));
    auto frame = [&] {
        for (int i = 0; i < n; ++i) events->Fire(events, fw::HideEntityCompleteEventArgs::Create(i, kAsset, kGroup, {}));
        events->Drain();
    };
    for (int i = 0; i < 3; ++i) frame();  // the queue and the argument pool reach their size

    std::size_t allocs = 0;
    long frames = 0;
    for (auto _ : state) {
        bench::AllocationScope scope;
        frame();
        allocs += scope.Count();
        ++frames;
    }
    state.counters["allocs_per_frame"] = PerUnit(allocs, frames);
    state.counters["allocs_per_event"] = PerUnit(allocs, frames * n);
    state.counters["events_per_frame"] = static_cast<double>(n);
    state.SetItemsProcessed(state.iterations() * n);
    benchmark::DoNotOptimize(a.delivered + b.delivered);
}
BENCHMARK(BM_EventPool)->Arg(1000);

class Vehicle : public fw::EntityLogic {};

// Each iteration shows range(0) entities (a frame completes the shows and delivers their
// success events), then hides them all (a frame delivers the hide events): the round a stage
// makes with its units, on pooled instances.
void BM_ShowHideEntity(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    eng::World world;
    eng::MemoryAssetSource source;
    source.Add(std::string(kAsset), R"({"format": "template/1", "objects": [{"name": "Vehicle", "children": [{"name": "Body"}]}]})");
    eng::AssetCache cache(source);
    auto* go = eng::GameObject::Create("Framework");
    go->AddComponent<fw::FrameworkRoot>();
    auto* events = go->AddComponent<fw::EventComponent>();
    go->AddComponent<fw::ResourceComponent>()->SetAssetCache(&cache);
    auto* entities = go->AddComponent<fw::EntityComponent>();
    // Idle instances never expire here: the rounds measure reuse, not the pool letting go.
    if (!entities->AddEntityGroup({kGroup, 60.f, n, 1e9f, 0})) {
        state.SkipWithError("entity group refused");
        return;
    }
    Counter shown, hidden;
    events->Subscribe(fw::ShowEntitySuccessEventArgs::EventId, fw::EventHandler(&shown, &Counter::On));
    events->Subscribe(fw::HideEntityCompleteEventArgs::EventId, fw::EventHandler(&hidden, &Counter::On));
    auto round = [&] {
        for (int i = 0; i < n; ++i) entities->ShowEntity<Vehicle>(i + 1, kAsset, kGroup);
        world.Step(kFrame);
        world.Step(kFrame);
        for (int i = 0; i < n; ++i) entities->HideEntity(i + 1);
        world.Step(kFrame);
    };
    for (int i = 0; i < 20; ++i) round();  // the template loaded, every instance made and pooled

    std::size_t allocs = 0;
    long rounds = 0;
    const long shownBefore = shown.delivered;
    for (auto _ : state) {
        bench::AllocationScope scope;
        round();
        allocs += scope.Count();
        ++rounds;
    }
    if (shown.delivered - shownBefore != rounds * n) state.SkipWithError("a show did not complete");
    state.counters["allocs_per_round"] = PerUnit(allocs, rounds);
    state.counters["allocs_per_event"] = PerUnit(allocs, rounds * n * 2);
    state.counters["entities"] = static_cast<double>(n);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_ShowHideEntity)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
