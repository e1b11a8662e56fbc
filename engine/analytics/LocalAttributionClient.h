// LocalAttributionClient: the attribution client of the shipped game and of tests. It records each
// event in its sink at once, as an "attribution" event whose parameters are the given texts.
#pragma once

#include "engine/analytics/AnalyticsSink.h"
#include "engine/analytics/AttributionClient.h"

#include <memory>

namespace Engine {

class LocalAttributionClient final : public AttributionClient {
public:
    explicit LocalAttributionClient(std::shared_ptr<AnalyticsSink> sink) : sink_(std::move(sink)) {}

    void TrackEvent(std::string_view name, const Parameters& parameters) override;

private:
    std::shared_ptr<AnalyticsSink> sink_;
};

} // namespace Engine
