// The tween engine under load, one frame of the loop at a time: 10,000 move tweens running at once,
// and 1,000 tweens started and completed every frame. Reports time and heap allocations per frame;
// once warm, pooled tweens should allocate nothing.
#include "engine/core/Runtime.h"
#include "engine/tween/TweenEngine.h"
#include "support/AllocationCounter.h"

#include <benchmark/benchmark.h>
#include <vector>

namespace {

constexpr float FrameDelta = 1.0f / 60.0f;

std::vector<Engine::Transform*> MakeTargets(Engine::Runtime& runtime, int count) {
    std::vector<Engine::Transform*> targets;
    for (int i = 0; i < count; ++i)
        targets.push_back(&runtime.CreateObject("Target").transform());
    return targets;
}

void CountAllocations(benchmark::State& state, std::uint64_t before) {
    state.counters["allocs_per_frame"] = benchmark::Counter(
        static_cast<double>(Bench::AllocationCount() - before) / static_cast<double>(state.iterations()));
}

void BM_TenThousandMovesRunning(benchmark::State& state) {
    Engine::Runtime runtime;
    Engine::TweenEngine& tweens = Engine::TweenEngine::Install(runtime);
    int index = 0;
    for (Engine::Transform* target : MakeTargets(runtime, 10000))
        tweens.Move(*target, {static_cast<float>(index++), 1.0f, 2.0f}, 5.0f).SetLoops(-1);
    for (int warm = 0; warm < 10; ++warm)
        runtime.Frame(FrameDelta);
    const std::uint64_t before = Bench::AllocationCount();
    for (auto _ : state)
        runtime.Frame(FrameDelta);
    CountAllocations(state, before);
    state.counters["active"] = static_cast<double>(tweens.ActiveCount());
}
BENCHMARK(BM_TenThousandMovesRunning)->Unit(benchmark::kMicrosecond);

void BM_ThousandTweensStartedAndCompletedPerFrame(benchmark::State& state) {
    Engine::Runtime runtime;
    Engine::TweenEngine& tweens = Engine::TweenEngine::Install(runtime);
    const std::vector<Engine::Transform*> targets = MakeTargets(runtime, 1000);
    std::uint64_t completed = 0;
    // Shorter than a frame: each one starts and completes in the frame after it is made.
    auto startAll = [&] {
        float x = 0.0f;
        for (Engine::Transform* target : targets)
            tweens.Move(*target, {x += 1.0f, 0.0f, 0.0f}, 0.01f).OnComplete([&completed] { ++completed; });
    };
    for (int warm = 0; warm < 10; ++warm) {
        startAll();
        runtime.Frame(FrameDelta);
    }
    const std::uint64_t before = Bench::AllocationCount();
    const std::uint64_t completedBefore = completed;
    for (auto _ : state) {
        startAll();
        runtime.Frame(FrameDelta);
    }
    CountAllocations(state, before);
    state.counters["completed_per_frame"] = benchmark::Counter(
        static_cast<double>(completed - completedBefore) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_ThousandTweensStartedAndCompletedPerFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
