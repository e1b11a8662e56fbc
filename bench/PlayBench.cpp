// Every shipped level played headless by the full-skill autopilot, the way `velmora play` plays it:
// how many simulated seconds run per wall-clock second, and heap allocations per frame once the
// level is under way, with the share of frames that allocate at all (the frames where something
// happens: an effect spawned, a cup taken, an analytics event sent). Only the frames of the run
// itself are timed; the boot, the scene loads and the end screens are not.
#include "app/Autopilot.h"
#include "app/DefaultPaths.h"
#include "app/HeadlessDriver.h"
#include "game/GameRuntime.h"
#include "game/LevelSystem/LevelList.h"
#include "support/AllocationCounter.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>

namespace {

using Velmora::App::HeadlessDriver;

// The run's first second holds the level's start-up (first frames, the intro's tweens), which may
// allocate; steady state is what comes after it.
constexpr int WarmUpFrames = 60;

class SilentObserver : public Velmora::App::RunObserver {
public:
    void OnEvent(const Velmora::App::RunEvent&) override {}
    void OnStatus(const Velmora::App::RunStatus&) override {}
};

std::unique_ptr<Quenwick::Velmora::GameRuntime> OpenGame() {
    Quenwick::Velmora::GameRuntimeOptions options;
    options.contentDirectory = Velmora::App::DefaultPaths::ContentDirectory();
    auto game = Quenwick::Velmora::GameRuntime::Open(std::move(options));
    return std::move(game.value);
}

int ShippedLevelCount() {
    const auto game = OpenGame();
    return game ? Quenwick::Velmora::LevelSystem::LevelList::Instance().LevelsCount() : 0;
}

struct LevelRun {
    double wallSeconds = 0.0;
    int frames = 0;
    std::uint64_t steadyAllocations = 0;
    int steadyFrames = 0;
    int allocatingFrames = 0;
};

// Plays level `index` (0-based) from the boot scene until it is won or lost.
LevelRun PlayLevel(int index) {
    LevelRun run;
    const auto game = OpenGame();
    if (!game)
        return run;
    Engine::Runtime& runtime = game->runtime();
    Quenwick::Velmora::LevelSystem::LevelList::Instance().SetIndex(index);
    runtime.input().SetSource(std::make_shared<Velmora::App::Autopilot>(runtime, 1.0f, 1));
    SilentObserver observer;
    HeadlessDriver driver(*game, observer, {1, false});
    game->LoadBootScene();
    while (driver.phase() == HeadlessDriver::Phase::Booting && driver.Step()) {
    }
    const auto start = std::chrono::steady_clock::now();
    while (driver.phase() == HeadlessDriver::Phase::Playing) {
        const std::uint64_t before = Bench::AllocationCount();
        if (!driver.Step())
            break;
        // The frame that ends the level starts its end screen, which is not part of the run.
        if (++run.frames <= WarmUpFrames || driver.phase() != HeadlessDriver::Phase::Playing)
            continue;
        const std::uint64_t made = Bench::AllocationCount() - before;
        run.steadyAllocations += made;
        run.allocatingFrames += made > 0 ? 1 : 0;
        ++run.steadyFrames;
    }
    run.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return run;
}

void BM_PlayShippedLevel(benchmark::State& state) {
    double wall = 0.0;
    double simulated = 0.0;
    std::uint64_t allocations = 0;
    double steadyFrames = 0.0;
    double allocatingFrames = 0.0;
    for (auto _ : state) {
        const LevelRun run = PlayLevel(static_cast<int>(state.range(0)));
        if (run.steadyFrames <= 0) {
            state.SkipWithError("the level did not run past its first second");
            return;
        }
        state.SetIterationTime(run.wallSeconds);
        wall += run.wallSeconds;
        simulated += run.frames * static_cast<double>(HeadlessDriver::FrameSeconds);
        allocations += run.steadyAllocations;
        steadyFrames += run.steadyFrames;
        allocatingFrames += run.allocatingFrames;
    }
    state.counters["simulated_s"] = simulated / static_cast<double>(state.iterations());
    state.counters["x_realtime"] = simulated / wall;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / steadyFrames;
    state.counters["allocating_frames"] = benchmark::Counter(
        allocatingFrames / steadyFrames, benchmark::Counter::kDefaults, benchmark::Counter::kIs1000);
}

void ShippedLevels(benchmark::internal::Benchmark* benchmark) {
    for (int level = 0; level < ShippedLevelCount(); ++level)
        benchmark->Arg(level);
}

BENCHMARK(BM_PlayShippedLevel)->Apply(ShippedLevels)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
