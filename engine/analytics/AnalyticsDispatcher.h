// AnalyticsDispatcher: runs slow checks of the analytics clients on worker threads and hands their
// results back to the thread that runs frames. A continuation runs in the first frame that starts
// after its request, at the analytics phase, and waits there for its work if that is still running:
// the frame it runs in never depends on how fast the worker was, so the same input gives the same
// run, step for step.
#pragma once

#include "engine/core/EngineSystem.h"

#include <functional>
#include <future>
#include <vector>

namespace Engine {

class Runtime;
class Time;

class AnalyticsDispatcher : public EngineSystem {
public:
    // Adds the dispatcher at SystemPhase::Analytics, or returns the one already added.
    static AnalyticsDispatcher& Install(Runtime& runtime);
    // The installed dispatcher; asserts that there is one.
    static AnalyticsDispatcher& Of(Runtime& runtime);

    // `time` is the runtime's clock, which must outlive the dispatcher.
    explicit AnalyticsDispatcher(const Time& time) : time_(time) {}
    // Waits for work still running; continuations that did not run yet never do.
    ~AnalyticsDispatcher() override;
    AnalyticsDispatcher(const AnalyticsDispatcher&) = delete;
    AnalyticsDispatcher& operator=(const AnalyticsDispatcher&) = delete;

    // Starts `work` on a worker thread now and queues `continuation` for the next frame on the main
    // thread. `work` must not touch what the main thread uses; an exception it throws is dropped and
    // the continuation still runs. Main thread only; a continuation may call this again, which
    // queues for the frame after.
    void RunInBackground(std::function<void()> work, std::function<void()> continuation);
    // Requests whose continuation has not run yet.
    std::size_t pendingCount() const { return pending_.size(); }

    void Frame(float scaledDelta, float unscaledDelta) override;

private:
    struct Request {
        std::future<void> work;
        std::function<void()> continuation;
        int requestedInFrame;
    };

    const Time& time_;
    std::vector<Request> pending_;
};

} // namespace Engine
