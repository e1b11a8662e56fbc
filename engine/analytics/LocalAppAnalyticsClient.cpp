// LocalAppAnalyticsClient: holding, dropping and recording events, and applying the check's status.
#include "engine/analytics/LocalAppAnalyticsClient.h"

#include "engine/core/Log.h"

namespace Engine {

// Both LogEvent overloads end in Record, which drops, holds or appends an event according to the
// collection state and the last applied check. Enabling collection empties the held events into
// the sink in logging order; disabling it or a failed check discards them. The check runs on a
// worker, and its status is applied on the main thread.
LocalAppAnalyticsClient::LocalAppAnalyticsClient(AnalyticsDispatcher& dispatcher, Log& log,
                                                 std::shared_ptr<AnalyticsSink> sink, DependencyCheck check)
    : dispatcher_(dispatcher), log_(log), sink_(std::move(sink)), check_(std::move(check)) {}

void LocalAppAnalyticsClient::CheckAndFixDependenciesAsync(Continuation continuation) {
    // Written by the worker, read on the main thread once the dispatcher has waited for the worker.
    auto status = std::make_shared<DependencyStatus>(DependencyStatus::Unwritable);
    // The worker gets its own copy of the check and shares only `status`, so it never touches this
    // client.
    dispatcher_.RunInBackground(
        [check = check_, status] { *status = check(); },
        [this, alive = std::weak_ptr<const bool>(alive_), status, continuation = std::move(continuation)] {
            // A destroyed client is left alone, yet the continuation still runs and gets the
            // status.
            if (!alive.expired())
                ApplyStatus(*status);
            if (continuation)
                continuation(*status);
        });
}

void LocalAppAnalyticsClient::SetAnalyticsCollectionEnabled(bool enabled) {
    collection_ = enabled ? Collection::Enabled : Collection::Disabled;
    if (enabled)
        WriteHeldEvents();
    else
        held_.clear();
}

void LocalAppAnalyticsClient::LogEvent(std::string_view name, std::string_view parameterName,
                                       std::string_view text) {
    LogEvent(name, {Parameter(std::string(parameterName), std::string(text))});
}

void LocalAppAnalyticsClient::LogEvent(std::string_view name, std::vector<Parameter> parameters) {
    Record({"analytics", std::string(name), std::move(parameters)});
}

void LocalAppAnalyticsClient::Record(AnalyticsEvent event) {
    // Tested before holding, so nothing piles up in held_ while the client is unavailable.
    if (unavailable_ || collection_ == Collection::Disabled)
        return;
    if (collection_ == Collection::NotYetEnabled)
        held_.push_back(std::move(event));
    else
        sink_->Append(event);
}

void LocalAppAnalyticsClient::ApplyStatus(DependencyStatus status) {
    unavailable_ = status != DependencyStatus::Available;
    if (!unavailable_)
        return;
    // The count is logged before held_ is cleared, or it would read 0.
    log_.Error("Analytics unavailable ({}): {} held events dropped, and later events will be dropped too",
               DependencyStatusName(status), held_.size());
    held_.clear();
}

void LocalAppAnalyticsClient::WriteHeldEvents() {
    // A moved-from vector has no guaranteed content, hence the clear that follows.
    const std::vector<AnalyticsEvent> held = std::move(held_);
    held_.clear();
    for (const AnalyticsEvent& event : held)
        sink_->Append(event);
}

} // namespace Engine
