// AnalyticsDispatcher: worker threads for the work and the frame in which continuations run.
#include "engine/analytics/AnalyticsDispatcher.h"

#include "engine/core/Runtime.h"
#include "engine/core/WorkerLaunch.h"

#include <algorithm>

namespace Engine {

AnalyticsDispatcher& AnalyticsDispatcher::Install(Runtime& runtime) {
    if (AnalyticsDispatcher* installed = runtime.FindService<AnalyticsDispatcher>())
        return *installed;
    return runtime.AddService(std::make_unique<AnalyticsDispatcher>(runtime.time()), SystemPhase::Analytics);
}

AnalyticsDispatcher& AnalyticsDispatcher::Of(Runtime& runtime) {
    return runtime.GetService<AnalyticsDispatcher>();
}

AnalyticsDispatcher::~AnalyticsDispatcher() {
    for (Request& request : pending_)
        request.work.wait();
}

// The frame number stored here, not the state of the work, decides when the continuation is due.
void AnalyticsDispatcher::RunInBackground(std::function<void()> work, std::function<void()> continuation) {
    pending_.push_back(
        {std::async(WorkerLaunch, std::move(work)), std::move(continuation), time_.frameCount()});
}

void AnalyticsDispatcher::Frame(float, float) {
    // A request made in frame 7 is due from frame 8. The stable partition keeps due requests in
    // the order they were made, and so their continuations too.
    const int frame = time_.frameCount();
    const auto firstLater =
        std::stable_partition(pending_.begin(), pending_.end(),
                              [frame](const Request& request) { return request.requestedInFrame < frame; });
    // Taken out first, because a continuation may queue new requests.
    std::vector<Request> due(std::make_move_iterator(pending_.begin()), std::make_move_iterator(firstLater));
    // Drops the moved-from entries before any continuation runs, since a push_back from one could
    // invalidate firstLater.
    pending_.erase(pending_.begin(), firstLater);
    for (Request& request : due) {
        // wait() rather than get(), which would rethrow an exception from the work and skip the
        // continuation.
        request.work.wait();
        request.continuation();
    }
}

} // namespace Engine
