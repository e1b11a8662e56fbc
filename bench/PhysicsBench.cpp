// The physics step on a 10 km track (z from 0 to 10,000) with thousands of static trigger volumes,
// some turned, and 16 bodies running along it: time and heap allocations per step, for the physics
// system alone and for a whole engine step (which also runs every hook and system), beside two
// brute-force tests of every body against every volume over the same colliders, a naive one and one
// laid out for the vector unit (the floor a broad phase must beat). Arguments: volumes, track length
// in km. Ten times the volumes on the same track means ten times the overlaps a body really has; the
// 100 km track keeps the density of the 10 km one, to show the cost of the count alone.
#include "support/AllocationCounter.h"
#include "support/PhysicsTrack.h"

#include <benchmark/benchmark.h>

namespace {

using Bench::EngineTrack;
using Bench::TrackLayout;

EngineTrack MakeTrack(const benchmark::State& state) {
    return EngineTrack(
        TrackLayout::Make(static_cast<int>(state.range(0)), 1000.0f * static_cast<float>(state.range(1))));
}

template <typename Run>
void Measure(benchmark::State& state, EngineTrack& track, Run run) {
    const long enteredBefore = track.Entered();
    const std::uint64_t allocationsBefore = Bench::AllocationCount();
    for (auto _ : state)
        run();
    const auto steps = static_cast<double>(state.iterations());
    state.counters["allocs_per_step"] =
        benchmark::Counter(static_cast<double>(Bench::AllocationCount() - allocationsBefore) / steps);
    state.counters["enters_per_step"] =
        benchmark::Counter(static_cast<double>(track.Entered() - enteredBefore) / steps);
}

void BM_PhysicsStep(benchmark::State& state) {
    EngineTrack track = MakeTrack(state);
    Measure(state, track, [&] { track.PhysicsStep(); });
}
BENCHMARK(BM_PhysicsStep)
    ->Args({10000, 10})
    ->Args({100000, 10})
    ->Args({100000, 100})
    ->Unit(benchmark::kMicrosecond);

void BM_EngineStep(benchmark::State& state) {
    EngineTrack track = MakeTrack(state);
    Measure(state, track, [&] { track.EngineStep(); });
}
BENCHMARK(BM_EngineStep)
    ->Args({10000, 10})
    ->Args({100000, 10})
    ->Args({100000, 100})
    ->Unit(benchmark::kMicrosecond);

void BM_BruteForcePairs(benchmark::State& state) {
    EngineTrack track = MakeTrack(state);
    track.BruteForcePairs(); // collects the volumes once, outside the measurement
    Measure(state, track, [&] { benchmark::DoNotOptimize(track.BruteForcePairs()); });
}
BENCHMARK(BM_BruteForcePairs)->Args({10000, 10})->Args({100000, 10})->Unit(benchmark::kMicrosecond);

void BM_VectorisedBruteForcePairs(benchmark::State& state) {
    EngineTrack track = MakeTrack(state);
    track.VectorisedBruteForcePairs();
    Measure(state, track, [&] { benchmark::DoNotOptimize(track.VectorisedBruteForcePairs()); });
}
BENCHMARK(BM_VectorisedBruteForcePairs)->Args({10000, 10})->Args({100000, 10})->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
