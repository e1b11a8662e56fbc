// LocalAppAnalyticsClient: the app-analytics client of the shipped game and of tests. It decides which
// events are recorded (held until collection is enabled, dropped after a failed check or while
// collection is disabled) and records them in its sink as "analytics" events. The dependency check
// is a function given at construction, which runs on a worker thread.
#pragma once

#include "engine/analytics/AnalyticsDispatcher.h"
#include "engine/analytics/AnalyticsSink.h"
#include "engine/analytics/AppAnalyticsClient.h"

#include <memory>

namespace Engine {

class Log;

class LocalAppAnalyticsClient final : public AppAnalyticsClient {
public:
    using DependencyCheck = std::function<DependencyStatus()>;

    // `dispatcher` and `log` must outlive the client. `check` runs on a worker thread, so it must not
    // touch what the main thread uses; if it throws, the status is Unwritable.
    LocalAppAnalyticsClient(AnalyticsDispatcher& dispatcher, Log& log, std::shared_ptr<AnalyticsSink> sink,
                            DependencyCheck check);

    void CheckAndFixDependenciesAsync(Continuation continuation) override;
    void SetAnalyticsCollectionEnabled(bool enabled) override;
    void LogEvent(std::string_view name, std::string_view parameterName, std::string_view text) override;
    void LogEvent(std::string_view name, std::vector<Parameter> parameters) override;

    // Events logged before collection was first enabled, waiting for it.
    std::size_t heldEventCount() const { return held_.size(); }

private:
    enum class Collection { NotYetEnabled, Enabled, Disabled };

    void Record(AnalyticsEvent event);
    void ApplyStatus(DependencyStatus status);
    void WriteHeldEvents();

    AnalyticsDispatcher& dispatcher_;
    Log& log_;
    std::shared_ptr<AnalyticsSink> sink_;
    DependencyCheck check_;
    Collection collection_ = Collection::NotYetEnabled;
    bool unavailable_ = false;
    std::vector<AnalyticsEvent> held_;
    // A check's result arrives a frame later; by then this client may have been replaced.
    std::shared_ptr<const bool> alive_ = std::make_shared<const bool>(true);
};

} // namespace Engine
