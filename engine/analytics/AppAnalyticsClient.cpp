// AppAnalyticsClient: the client as a runtime service.
#include "engine/analytics/AppAnalyticsClient.h"

#include "engine/core/Runtime.h"

namespace Engine {

// Files the client under the abstract AppAnalyticsClient type, so callers of Of need no knowledge
// of the concrete class that was installed.
AppAnalyticsClient& AppAnalyticsClient::Install(Runtime& runtime,
                                                std::unique_ptr<AppAnalyticsClient> client) {
    return runtime.AddService<AppAnalyticsClient>(std::move(client));
}

AppAnalyticsClient& AppAnalyticsClient::Of(Runtime& runtime) {
    return runtime.GetService<AppAnalyticsClient>();
}

} // namespace Engine
