// What `velmora balance` costs: level runs per second of wall-clock time, each run a fresh game that
// boots straight into one shipped level and plays it until it is won or lost, on one thread and on
// every core. Every shipped level at three skills and a few seeds makes one batch, so the mix of
// short and long levels, wins and losses is the balance's own. The target is 10,000 runs in under a
// minute on all cores, about 167 runs a second.
#include "app/DefaultPaths.h"
#include "app/LevelRun.h"
#include "app/ParallelRuns.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int Seeds = 5;
const std::vector<float> Skills = {0.0f, 0.5f, 1.0f};

void BM_BalanceRuns(benchmark::State& state) {
    const std::filesystem::path content = Velmora::App::DefaultPaths::ContentDirectory();
    std::string problem;
    const int levels = static_cast<int>(Velmora::App::LevelRun::ListedLevels(content, problem).size());
    if (levels == 0) {
        state.SkipWithError(("the shipped content cannot be opened: " + problem).c_str());
        return;
    }
    const int jobs =
        state.range(0) > 0 ? static_cast<int>(state.range(0)) : Velmora::App::ParallelRuns::AllCores();
    const int runs = levels * static_cast<int>(Skills.size()) * Seeds;
    std::vector<Velmora::App::LevelRunResult> results(static_cast<std::size_t>(runs));
    for (auto _ : state) {
        Velmora::App::ParallelRuns::Run(
            runs, jobs,
            [&](int index) {
                const int level = index / (static_cast<int>(Skills.size()) * Seeds);
                const int skill = index / Seeds % static_cast<int>(Skills.size());
                const auto seed = static_cast<std::uint64_t>(index % Seeds + 1);
                results[static_cast<std::size_t>(index)] = Velmora::App::LevelRun::Play(
                    {content, level, Skills[static_cast<std::size_t>(skill)], seed, false});
            },
            [](int) {});
        benchmark::DoNotOptimize(results.data());
    }
    state.SetItemsProcessed(state.iterations() * runs);
    state.counters["jobs"] = jobs;
    state.counters["runs_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations() * runs), benchmark::Counter::kIsRate);
    // Seconds that 10,000 runs take at this rate.
    state.counters["s_per_10k"] =
        benchmark::Counter(static_cast<double>(state.iterations() * runs) / 10000.0,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// 1 thread, then every core (0).
BENCHMARK(BM_BalanceRuns)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

} // namespace

BENCHMARK_MAIN();
