// The per-frame cost of behaviours and routines against a plain loop of virtual calls.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/AllocCounter.h"
#include "bench/BenchTiming.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace {

constexpr float kFrame = 1.f / 60.f;

class Ticker : public eng::Behaviour {
public:
    int ticks = 0;
    void Update() override { ++ticks; }
};

class Sleeper : public eng::Behaviour {
public:
    eng::Routine Sleep() {
        for (;;) co_await eng::Wait::Seconds{1e6f};
    }
};

/// What a frame of N behaviours would cost as a bare loop of virtual Update calls.
double PlainVirtualLoop(const std::vector<eng::Behaviour*>& behaviours) {
    return bench::SecondsPerCall([&] {
        for (eng::Behaviour* b : behaviours) b->Update();
        benchmark::ClobberMemory();
    });
}

void Report(benchmark::State& state, double ours, double baseline, std::size_t allocs, long frames) {
    state.counters["ratio_vs_virtual_loop"] = baseline > 0 ? ours / baseline : 0.0;
    state.counters["allocs_per_frame"] =
        bench::AllocationCountingAvailable() ? static_cast<double>(allocs) / static_cast<double>(frames) : -1.0;
    state.counters["behaviours"] = static_cast<double>(state.range(0));
}

void BM_BehaviourUpdate(benchmark::State& state) {
    eng::World world;
    std::vector<eng::Behaviour*> behaviours;
    for (int i = 0; i < state.range(0); ++i)
        behaviours.push_back(eng::GameObject::Create("Ticker")->AddComponent<Ticker>());
    for (int i = 0; i < 3; ++i) world.Step(kFrame);  // past Start and list growth

    const double baseline = PlainVirtualLoop(behaviours);
    bench::Stopwatch ours;
    std::size_t allocs = 0;
    long frames = 0;
    for (auto _ : state) {
        bench::AllocationScope scope;
        ours.Time([&] { world.Step(kFrame); });
        allocs += scope.Count();
        ++frames;
    }
    Report(state, ours.SecondsPerCall(), baseline, allocs, frames);
}

void BM_RoutineWait(benchmark::State& state) {
    eng::World world;
    std::vector<eng::Behaviour*> behaviours;
    for (int i = 0; i < state.range(0); ++i) {
        auto* sleeper = eng::GameObject::Create("Sleeper")->AddComponent<Sleeper>();
        sleeper->StartRoutine(sleeper->Sleep());
        behaviours.push_back(sleeper);
    }
    for (int i = 0; i < 3; ++i) world.Step(kFrame);

    const double baseline = PlainVirtualLoop(behaviours);
    bench::Stopwatch ours;
    std::size_t allocs = 0;
    long frames = 0;
    for (auto _ : state) {
        bench::AllocationScope scope;
        ours.Time([&] { world.Step(kFrame); });
        allocs += scope.Count();
        ++frames;
    }
    Report(state, ours.SecondsPerCall(), baseline, allocs, frames);
}

}  // namespace

BENCHMARK(BM_BehaviourUpdate)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(BM_RoutineWait)->Arg(100)->Arg(1000)->Arg(10000);

