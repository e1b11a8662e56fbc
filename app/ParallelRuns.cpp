/*
 * Hands out the indices 0 to count-1 through one atomic counter, so each is taken by exactly one
 * thread, while the caller waits on a condition variable. The mutex guards the number of finished
 * runs and is not held while a run executes.
 */
#include "app/ParallelRuns.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace Velmora::App {

void ParallelRuns::Run(int count, int jobs, const std::function<void(int index)>& run,
                       const std::function<void(int done)>& progress) {
    std::atomic<int> next{0};
    std::mutex mutex;
    std::condition_variable finished;
    int done = 0;
    const auto work = [&] {
        for (int index = next++; index < count; index = next++) {
            run(index);
            const std::lock_guard lock(mutex);
            ++done;
            finished.notify_one();
        }
    };
    std::vector<std::jthread> workers;
    // Four runs with 16 jobs get 4 threads; zero runs still get one, which finds no index and
    // ends.
    const int threads = std::clamp(jobs, 1, std::max(count, 1));
    for (int i = 0; i < threads; ++i)
        workers.emplace_back(work);
    std::unique_lock lock(mutex);
    while (done < count) {
        finished.wait_for(lock, std::chrono::duration<double>(ProgressSeconds),
                          [&] { return done == count; });
        if (done == count)
            break;
        const int reached = done;
        // Released during the callback so that a slow progress report does not hold up workers
        // recording their runs.
        lock.unlock();
        progress(reached);
        lock.lock();
    }
    lock.unlock();
    // Destroying a jthread joins it, so no worker is left when the final progress is reported.
    workers.clear();
    progress(count);
}

int ParallelRuns::AllCores() {
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

} // namespace Velmora::App
