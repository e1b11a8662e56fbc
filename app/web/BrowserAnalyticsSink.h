// BrowserAnalyticsSink: the analytics events of the page, each printed on the browser's console as
// its JSON line (the desktop's analytics.jsonl line) and appended to the lines kept in local storage
// under "velmora/analytics". Storage keeps the latest KeptLines lines, so a long session cannot
// fill the page's small quota and stop progress being saved.
#pragma once

#include "engine/analytics/AnalyticsSink.h"

#include <cstddef>

namespace Engine {
class Log;
} // namespace Engine

namespace Velmora::App {

class BrowserAnalyticsSink : public Engine::AnalyticsSink {
public:
    static constexpr const char* StorageKey = "velmora/analytics";
    static constexpr std::size_t KeptLines = 500;

    // `log` must outlive the sink; it gets one error the first time storage refuses a line.
    explicit BrowserAnalyticsSink(Engine::Log& log) : log_(log) {}

    void Append(const Engine::AnalyticsEvent& event) override;

private:
    Engine::Log& log_;
    bool failureReported_ = false;
};

} // namespace Velmora::App
