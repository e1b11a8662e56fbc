// LocalAttributionClient: turning an attribution event into a recorded one.
#include "engine/analytics/LocalAttributionClient.h"

namespace Engine {

void LocalAttributionClient::TrackEvent(std::string_view name, const Parameters& parameters) {
    AnalyticsEvent event{"attribution", std::string(name), {}};
    event.parameters.reserve(parameters.size());
    for (const auto& [key, text] : parameters)
        event.parameters.emplace_back(key, text);
    sink_->Append(event);
}

} // namespace Engine
