// MemoryAnalyticsSink: keeps every event it is given, in order, for tests to read.
#pragma once

#include "engine/analytics/AnalyticsSink.h"

#include <vector>

namespace Engine {

class MemoryAnalyticsSink : public AnalyticsSink {
public:
    void Append(const AnalyticsEvent& event) override { events_.push_back(event); }

    const std::vector<AnalyticsEvent>& events() const { return events_; }
    void Clear() { events_.clear(); }

private:
    std::vector<AnalyticsEvent> events_;
};

} // namespace Engine
