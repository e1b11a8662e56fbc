// ParallelRuns: a number of independent runs shared out among worker threads, each thread taking the
// next run as it finishes one, while the calling thread only waits and reports progress. A run's
// result belongs to its index, not to the thread or the moment it ran, so whatever the number of
// threads the same runs give the same results.
#pragma once

#include <functional>

namespace Velmora::App {

class ParallelRuns {
public:
    // Calls run(i) once for every i in 0..count-1 on `jobs` threads (at least one, at most `count`),
    // and progress(done) on the calling thread every ProgressSeconds and once at the end. `run` is
    // called from several threads at once: each call must touch only what belongs to its index.
    static void Run(int count, int jobs, const std::function<void(int index)>& run,
                    const std::function<void(int done)>& progress);

    // Every core of the machine; 1 where the count is unknown.
    static int AllCores();

    static constexpr double ProgressSeconds = 0.1;
};

} // namespace Velmora::App
