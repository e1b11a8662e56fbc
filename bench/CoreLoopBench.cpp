// One frame of the loop with 10,000 objects, each with a component that has frame and physics-step
// hooks: time per frame and heap allocations per frame.
#include "engine/core/Runtime.h"
#include "support/AllocationCounter.h"

#include <benchmark/benchmark.h>

namespace {

class Spinner : public Engine::Component {
public:
    void OnFrame() override { angle_ += time().deltaTime(); }
    void OnPhysicsStep() override {
        transform().SetLocalPosition(transform().localPosition() + Engine::Vector3(0, 0, 0.01f));
    }

private:
    float angle_ = 0.0f;
};

void BM_FrameWithTenThousandObjects(benchmark::State& state) {
    Engine::Runtime runtime;
    for (int i = 0; i < 10000; ++i)
        runtime.CreateObject("Spinner").AddComponent<Spinner>();
    for (int warm = 0; warm < 10; ++warm)
        runtime.Frame(1.0f / 60.0f);
    const std::uint64_t allocationsBefore = Bench::AllocationCount();
    for (auto _ : state)
        runtime.Frame(1.0f / 60.0f);
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(Bench::AllocationCount() - allocationsBefore) /
                           static_cast<double>(state.iterations()));
}
BENCHMARK(BM_FrameWithTenThousandObjects)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
