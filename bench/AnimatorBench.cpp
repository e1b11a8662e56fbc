// Animators as a level's props and runners use them, one frame of the loop at a time: 1,000 props
// looping a clip with nothing else to do, and 1,000 runners whose clip rate game code writes every
// frame and whose clip fires an event once a cycle. Reports time and heap allocations per frame.
#include "engine/animation/AnimationTypes.h"
#include "engine/animation/Animator.h"
#include "engine/core/Runtime.h"
#include "support/AllocationCounter.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <vector>

namespace {

constexpr float FrameDelta = 1.0f / 60.0f;
constexpr int AnimatorCount = 1000;

// Sets the clip rate before the animators run, as the runners' own components do, and takes the
// clip's footstep event.
class Stepper : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<Stepper>& type) {
        type.Name("Stepper").Method("Step", &Stepper::Step);
    }

    void OnFrame() override {
        animator->SetFloat(SpeedHash, 1.0f + 0.001f * static_cast<float>(time().frameCount() % 100));
    }
    void Step() { ++steps; }

    static constexpr int SpeedHash = Engine::Animator::Hash("Speed");
    Engine::Animator* animator = nullptr;
    int steps = 0;
};

Engine::AnimatorController::Clip LoopingClip(const char* name, float duration) {
    Engine::AnimatorController::Clip clip;
    clip.name = name;
    clip.duration = duration;
    clip.loop = true;
    return clip;
}

void RegisterTypes(Engine::Runtime& runtime) {
    Engine::RegisterAnimationTypes(runtime.types());
    runtime.types().Register<Stepper>();
}

void WarmAndMeasure(benchmark::State& state, Engine::Runtime& runtime) {
    for (int warm = 0; warm < 10; ++warm)
        runtime.Frame(FrameDelta);
    const std::uint64_t before = Bench::AllocationCount();
    for (auto _ : state)
        runtime.Frame(FrameDelta);
    state.counters["allocs_per_frame"] = benchmark::Counter(
        static_cast<double>(Bench::AllocationCount() - before) / static_cast<double>(state.iterations()));
    state.counters["animator_frames"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * AnimatorCount, benchmark::Counter::kIsRate);
}

void BM_ThousandPropsLooping(benchmark::State& state) {
    Engine::Runtime runtime;
    RegisterTypes(runtime);
    Engine::AnimatorController controller;
    controller.AddClip(LoopingClip("Wave", 1.5f));
    controller.SetDefaultClip("Wave");
    for (int i = 0; i < AnimatorCount; ++i)
        runtime.CreateObject("Prop").AddComponent<Engine::Animator>().SetController(&controller);
    WarmAndMeasure(state, runtime);
}
BENCHMARK(BM_ThousandPropsLooping)->Unit(benchmark::kMicrosecond);

void BM_ThousandRunnersWithRateAndEvent(benchmark::State& state) {
    Engine::Runtime runtime;
    RegisterTypes(runtime);
    Engine::AnimatorController controller;
    controller.AddParameter({"Speed", Engine::AnimatorParameterType::Float, 1.0f});
    controller.AddParameter({"Jumping", Engine::AnimatorParameterType::Bool, 0.0f});
    Engine::AnimatorController::Clip jump = LoopingClip("Jump", 0.6f);
    jump.boolParameter = "Jumping";
    controller.AddClip(jump);
    Engine::AnimatorController::Clip run = LoopingClip("Run", 0.9f);
    run.speedParameter = "Speed";
    Engine::AnimatorController::ClipEvent step;
    step.time = 0.45f;
    step.method = "Step";
    run.events.push_back(step);
    controller.AddClip(run);
    controller.SetDefaultClip("Run");
    std::vector<Stepper*> steppers;
    for (int i = 0; i < AnimatorCount; ++i) {
        Engine::GameObject& runner = runtime.CreateObject("Runner");
        Stepper& stepper = runner.AddComponent<Stepper>();
        stepper.animator = &runner.AddComponent<Engine::Animator>();
        stepper.animator->SetController(&controller);
        steppers.push_back(&stepper);
    }
    WarmAndMeasure(state, runtime);
    state.counters["steps"] = static_cast<double>(steppers.front()->steps);
}
BENCHMARK(BM_ThousandRunnersWithRateAndEvent)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
