// Every shipped level played headless by the full-skill autopilot, the way `velmora play` plays it:
// how many simulated seconds run per wall-clock second, and heap allocations per frame once the
// level is under way, with the share of frames that allocate at all. Those figures are given apart
// for the quiet frames, the ones in which the engine made no object or component (an effect, a coin,
// a template's copy, a scene) and read no asset: a quiet frame should allocate nothing. Only the
// frames of the run itself are timed; the boot, the scene loads and the end screens are not.
//
// Beside them, each level scaled ten times (tiled along the track, or with nine copies of its
// elements beside it) against the shipped one, played in turn in one process: what a frame costs
// should follow what is near the runner, not the level's length or object count.
#include "app/Autopilot.h"
#include "app/DefaultPaths.h"
#include "app/HeadlessDriver.h"
#include "engine/content/Resources.h"
#include "game/GameRuntime.h"
#include "game/LevelSystem/LevelList.h"
#include "support/AllocationCounter.h"
#include "support/ScaledContent.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>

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

constexpr int ScaleFactor = 10;

std::unique_ptr<Quenwick::Velmora::GameRuntime>
OpenGame(const std::filesystem::path& content = Velmora::App::DefaultPaths::ContentDirectory()) {
    Quenwick::Velmora::GameRuntimeOptions options;
    options.contentDirectory = content;
    auto game = Quenwick::Velmora::GameRuntime::Open(std::move(options));
    return std::move(game.value);
}

int ShippedLevelCount() {
    const auto game = OpenGame();
    return game ? Quenwick::Velmora::LevelSystem::LevelList::Instance().LevelsCount() : 0;
}

// Frames past the warm-up, and the allocations made in them.
struct FrameTally {
    std::uint64_t allocations = 0;
    int frames = 0;
    int allocatingFrames = 0;

    void Add(std::uint64_t made) {
        allocations += made;
        allocatingFrames += made > 0 ? 1 : 0;
        ++frames;
    }
};

struct LevelRun {
    double wallSeconds = 0.0;
    int frames = 0;
    // Live components once the warm-up is over: what a frame that costs per object would follow.
    std::size_t components = 0;
    FrameTally steady;
    FrameTally quiet;
};

// What the engine has made so far: objects and components, and assets read from their files.
std::uint64_t MadeSoFar(Engine::Runtime& runtime) {
    const auto* resources = runtime.FindService<Engine::Resources>();
    return runtime.createdCount() + (resources != nullptr ? resources->loadedCount() : 0);
}

// Plays level `index` (0-based) of `content` from the boot scene until it is won or lost.
LevelRun PlayLevel(int index,
                   const std::filesystem::path& content = Velmora::App::DefaultPaths::ContentDirectory()) {
    LevelRun run;
    const auto game = OpenGame(content);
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
        const std::uint64_t madeBefore = MadeSoFar(runtime);
        const std::uint64_t before = Bench::AllocationCount();
        if (!driver.Step())
            break;
        const std::uint64_t allocations = Bench::AllocationCount() - before;
        if (run.frames + 1 == WarmUpFrames)
            run.components = runtime.liveComponentCount();
        // The frame that ends the level starts its end screen, which is not part of the run.
        if (++run.frames <= WarmUpFrames || driver.phase() != HeadlessDriver::Phase::Playing)
            continue;
        run.steady.Add(allocations);
        if (MadeSoFar(runtime) == madeBefore)
            run.quiet.Add(allocations);
    }
    run.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return run;
}

benchmark::Counter Share(int part, int whole) {
    return benchmark::Counter(whole > 0 ? static_cast<double>(part) / whole : 0.0,
                              benchmark::Counter::kDefaults, benchmark::Counter::kIs1000);
}

void ReportAllocations(benchmark::State& state, const std::string& prefix, const FrameTally& tally) {
    state.counters[prefix + "allocs_per_frame"] =
        tally.frames > 0 ? static_cast<double>(tally.allocations) / tally.frames : 0.0;
    state.counters[prefix + "allocating_frames"] = Share(tally.allocatingFrames, tally.frames);
}

void BM_PlayShippedLevel(benchmark::State& state) {
    double wall = 0.0;
    double simulated = 0.0;
    FrameTally steady;
    FrameTally quiet;
    for (auto _ : state) {
        const LevelRun run = PlayLevel(static_cast<int>(state.range(0)));
        if (run.steady.frames <= 0) {
            state.SkipWithError("the level did not run past its first second");
            return;
        }
        state.SetIterationTime(run.wallSeconds);
        wall += run.wallSeconds;
        simulated += run.frames * static_cast<double>(HeadlessDriver::FrameSeconds);
        for (auto [total, part] : {std::pair{&steady, &run.steady}, std::pair{&quiet, &run.quiet}}) {
            total->allocations += part->allocations;
            total->frames += part->frames;
            total->allocatingFrames += part->allocatingFrames;
        }
    }
    state.counters["simulated_s"] = simulated / static_cast<double>(state.iterations());
    state.counters["x_realtime"] = simulated / wall;
    ReportAllocations(state, "", steady);
    ReportAllocations(state, "quiet_", quiet);
    state.counters["quiet_frames"] = Share(quiet.frames, steady.frames);
}

void ShippedLevels(benchmark::internal::Benchmark* benchmark) {
    for (int level = 0; level < ShippedLevelCount(); ++level)
        benchmark->Arg(level);
}

BENCHMARK(BM_PlayShippedLevel)->Apply(ShippedLevels)->UseManualTime()->Unit(benchmark::kMillisecond);

// The scaled copies of the content, made once for the process and removed at its end.
class ScaledCopies {
public:
    static const std::filesystem::path& Of(Bench::Scaling scaling) {
        static ScaledCopies copies;
        return scaling == Bench::Scaling::Tiled ? copies.tiled_ : copies.beside_;
    }
    ~ScaledCopies() {
        std::error_code ignored;
        std::filesystem::remove_all(tiled_, ignored);
        std::filesystem::remove_all(beside_, ignored);
    }

private:
    ScaledCopies() {
        const std::filesystem::path shipped = Velmora::App::DefaultPaths::ContentDirectory();
        tiled_ = Bench::WriteScaledContent(shipped, Bench::Scaling::Tiled, ScaleFactor, error_);
        beside_ = Bench::WriteScaledContent(shipped, Bench::Scaling::Beside, ScaleFactor, error_);
    }

    std::string error_;
    std::filesystem::path tiled_;
    std::filesystem::path beside_;
};

double MicrosecondsPerFrame(const LevelRun& run) {
    return run.frames > 0 ? run.wallSeconds * 1e6 / run.frames : 0.0;
}

// Arguments: the level (0-based) and the scaling (0 tiled, 1 beside). The time reported is the
// scaled level's; the counters give both levels' cost per frame and their ratio, and beside it the
// ratio of their live components, which the cost ratio follows while every object costs something in
// every frame.
void BM_ScaledLevelFrameCost(benchmark::State& state) {
    const auto scaling = state.range(1) == 0 ? Bench::Scaling::Tiled : Bench::Scaling::Beside;
    const std::filesystem::path& scaled = ScaledCopies::Of(scaling);
    if (scaled.empty()) {
        state.SkipWithError("the scaled content could not be made");
        return;
    }
    const int level = static_cast<int>(state.range(0));
    double shippedMicroseconds = 0.0;
    double scaledMicroseconds = 0.0;
    double componentsRatio = 0.0;
    for (auto _ : state) {
        const LevelRun shippedRun = PlayLevel(level);
        const LevelRun scaledRun = PlayLevel(level, scaled);
        if (shippedRun.steady.frames <= 0 || scaledRun.steady.frames <= 0) {
            state.SkipWithError("a level did not run past its first second");
            return;
        }
        state.SetIterationTime(scaledRun.wallSeconds);
        shippedMicroseconds += MicrosecondsPerFrame(shippedRun);
        scaledMicroseconds += MicrosecondsPerFrame(scaledRun);
        componentsRatio =
            static_cast<double>(scaledRun.components) / static_cast<double>(shippedRun.components);
    }
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["shipped_us_per_frame"] = shippedMicroseconds / iterations;
    state.counters["scaled_us_per_frame"] = scaledMicroseconds / iterations;
    state.counters["ratio"] = scaledMicroseconds / shippedMicroseconds;
    state.counters["components_ratio"] = componentsRatio;
}

void ScaledLevels(benchmark::internal::Benchmark* benchmark) {
    for (int level = 0; level < ShippedLevelCount(); ++level)
        for (int scaling = 0; scaling < 2; ++scaling)
            benchmark->Args({level, scaling});
}

BENCHMARK(BM_ScaledLevelFrameCost)->Apply(ScaledLevels)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
