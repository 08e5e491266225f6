// The framework event pool: firing and draining a frame's worth of queued events.
#include <benchmark/benchmark.h>

#include "bench/AllocCounter.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "framework/base/FrameworkRoot.h"
#include "framework/event/EventComponent.h"
#include "framework/event/HideEntityCompleteEventArgs.h"

namespace {

struct Counter {
    long delivered = 0;
    void OnHide(eng::Object* /*sender*/, const fw::EventArgs& /*e*/) { ++delivered; }
};

// Each frame fires range(0) events (pooled arguments, as the managers fire them) and drains
// them through two subscribed handlers, as the framework update does.
void BM_EventPool(benchmark::State& state) {
    eng::World world;
    auto* go = eng::GameObject::Create("Framework");
    go->AddComponent<fw::FrameworkRoot>();
    auto* events = go->AddComponent<fw::EventComponent>();
    Counter a, b;
    events->Subscribe(fw::HideEntityCompleteEventArgs::EventId, fw::EventHandler(&a, &Counter::OnHide));
    events->Subscribe(fw::HideEntityCompleteEventArgs::EventId, fw::EventHandler(&b, &Counter::OnHide));
    const int n = static_cast<int>(state.range(0));
    auto frame = [&] {
        for (int i = 0; i < n; ++i)
            events->Fire(events, fw::HideEntityCompleteEventArgs::Create(i, {}, {}, {}));
        events->Drain();
    };
    for (int i = 0; i < 3; ++i) frame();  // the queue and the argument pool reach their size

    std::size_t allocs = 0;
    long frames = 0;
    for (auto _ : state) {
        const std::size_t before = bench::AllocationCount();
        frame();
        allocs += bench::AllocationCount() - before;
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        bench::AllocationCountingAvailable() ? static_cast<double>(allocs) / static_cast<double>(frames) : -1.0;
    state.counters["events_per_frame"] = static_cast<double>(n);
    state.SetItemsProcessed(state.iterations() * n);
    benchmark::DoNotOptimize(a.delivered + b.delivered);
}
BENCHMARK(BM_EventPool)->Arg(1000);

}  // namespace
