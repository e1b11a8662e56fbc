// Where the analytics clients put the events they record: a file in the shipped game, memory in
// tests. Clients decide whether an event is recorded; a sink only keeps it.
#pragma once

#include "engine/analytics/AnalyticsEvent.h"

namespace Engine {

class AnalyticsSink {
public:
    virtual ~AnalyticsSink() = default;
    // Called on the main thread. A sink that cannot keep the event reports that itself.
    virtual void Append(const AnalyticsEvent& event) = 0;
};

} // namespace Engine
