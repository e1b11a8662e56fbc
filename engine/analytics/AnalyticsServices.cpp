// Installation of the analytics clients.
#include "engine/analytics/AnalyticsServices.h"

#include "engine/analytics/JsonLinesAnalyticsSink.h"
#include "engine/analytics/LocalAppAnalyticsClient.h"
#include "engine/analytics/LocalAttributionClient.h"
#include "engine/core/Runtime.h"

namespace Engine {
namespace {

// The dispatcher comes first because the app analytics client is built with a reference to it.
// Both clients share one sink, so their events end up in the same place.
void InstallClients(Runtime& runtime, const std::shared_ptr<AnalyticsSink>& sink,
                    LocalAppAnalyticsClient::DependencyCheck check) {
    AnalyticsDispatcher& dispatcher = AnalyticsDispatcher::Install(runtime);
    AttributionClient::Install(runtime, std::make_unique<LocalAttributionClient>(sink));
    AppAnalyticsClient::Install(runtime, std::make_unique<LocalAppAnalyticsClient>(dispatcher, runtime.log(),
                                                                                   sink, std::move(check)));
}

} // namespace

void InstallJsonLinesAnalytics(Runtime& runtime, const std::filesystem::path& dataDirectory) {
    auto sink = std::make_shared<JsonLinesAnalyticsSink>(dataDirectory, runtime.log());
    // The check captures its own copy of the path, so it needs nothing from the sink when it runs.
    InstallClients(runtime, sink, [path = sink->path()] { return JsonLinesAnalyticsSink::Probe(path); });
}

void InstallSinkAnalytics(Runtime& runtime, std::shared_ptr<AnalyticsSink> sink,
                          DependencyStatus checkResult) {
    // The answer is fixed at installation; nothing is probed.
    InstallClients(runtime, sink, [checkResult] { return checkResult; });
}

// The returned pointer shares ownership with the clients, so the caller reads the very sink they
// write to, and can still do so after the runtime is gone.
std::shared_ptr<MemoryAnalyticsSink> InstallRecordingAnalytics(Runtime& runtime,
                                                               DependencyStatus checkResult) {
    auto sink = std::make_shared<MemoryAnalyticsSink>();
    InstallSinkAnalytics(runtime, sink, checkResult);
    return sink;
}

} // namespace Engine
