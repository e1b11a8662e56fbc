// AttributionClient: the client as a runtime service.
#include "engine/analytics/AttributionClient.h"

#include "engine/core/Runtime.h"

namespace Engine {

AttributionClient& AttributionClient::Install(Runtime& runtime, std::unique_ptr<AttributionClient> client) {
    return runtime.AddService<AttributionClient>(std::move(client));
}

AttributionClient& AttributionClient::Of(Runtime& runtime) {
    return runtime.GetService<AttributionClient>();
}

} // namespace Engine
