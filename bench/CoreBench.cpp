// The per-frame cost of behaviours and routines against the bare work they wrap: N behaviours'
// World::Step against a loop of N virtual Update calls, and N routines resuming every frame
// against N plain callbacks. Each side runs in batches, interleaved, so both see the same caches
// and clock.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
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

class Resumer : public eng::Behaviour {
public:
    int ticks = 0;
    eng::Routine EveryFrame() {
        for (;;) {
            ++ticks;
            co_await eng::Wait::Frame{};
        }
    }
};

/// Frames per timed batch: enough that a batch of the smallest N outlasts the clock's own cost.
int BatchFrames(long n) {
    return static_cast<int>(std::max(1L, 20000L / n));
}

/// Times `frames` world steps against `frames` runs of `baseline`, batch by batch.
template <class Baseline>
void Interleave(benchmark::State& state, eng::World& world, Baseline&& baseline, const char* ratioName) {
    const int frames = BatchFrames(state.range(0));
    bench::Stopwatch ours, plain;
    std::size_t allocs = 0;
    for (auto _ : state) {
        plain.Time([&] {
            for (int f = 0; f < frames; ++f) {
                baseline();
                benchmark::ClobberMemory();
            }
        });
        bench::AllocationScope scope;
        ours.Time([&] {
            for (int f = 0; f < frames; ++f) world.Step(kFrame);
        });
        allocs += scope.Count();
    }
    const double steps = static_cast<double>(state.iterations()) * frames;
    state.counters[ratioName] =
        plain.SecondsPerCall() > 0 ? ours.SecondsPerCall() / plain.SecondsPerCall() : 0.0;
    state.counters["allocs_per_frame"] =
        bench::AllocationCountingAvailable() ? static_cast<double>(allocs) / steps : -1.0;
    state.counters["us_per_frame"] = ours.SecondsPerCall() * 1e6 / frames;
    state.counters["behaviours"] = static_cast<double>(state.range(0));
}

void BM_BehaviourUpdate(benchmark::State& state) {
    eng::World world;
    std::vector<eng::Behaviour*> behaviours;
    for (int i = 0; i < state.range(0); ++i)
        behaviours.push_back(eng::GameObject::Create("Ticker")->AddComponent<Ticker>());
    for (int i = 0; i < 3; ++i) world.Step(kFrame);  // past Start and list growth
    auto virtualLoop = [&] {
        for (eng::Behaviour* b : behaviours) b->Update();
    };
    Interleave(state, world, virtualLoop, "ratio_vs_virtual_loop");
}

void BM_RoutineWait(benchmark::State& state) {
    eng::World world;
    std::vector<std::function<void()>> callbacks;
    for (int i = 0; i < state.range(0); ++i) {
        auto* r = eng::GameObject::Create("Resumer")->AddComponent<Resumer>();
        r->StartRoutine(r->EveryFrame());
        callbacks.emplace_back([r] { ++r->ticks; });
    }
    for (int i = 0; i < 3; ++i) world.Step(kFrame);
    auto plainCallbacks = [&] {
        for (auto& callback : callbacks) callback();
    };
    Interleave(state, world, plainCallbacks, "ratio_vs_callbacks");
}

}  // namespace

BENCHMARK(BM_BehaviourUpdate)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(BM_RoutineWait)->Arg(100)->Arg(1000)->Arg(10000);
