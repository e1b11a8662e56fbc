// BrowserAnalyticsSink: one console line and one stored line an event.
#include "app/web/BrowserAnalyticsSink.h"

#include "app/web/BrowserStorage.h"
#include "engine/analytics/JsonLinesAnalyticsSink.h"
#include "engine/core/Log.h"

#include <emscripten.h>
#include <string>

namespace Velmora::App {

namespace {

// clang-format off
EM_JS(void, ConsoleInfo, (const char* line), {
    console.info(UTF8ToString(line));
});
// clang-format on

// The last `count` lines of `lines`, every one of which ends in a line break.
std::string LastLines(const std::string& lines, std::size_t count) {
    std::size_t start = lines.size();
    for (std::size_t breaks = 0; breaks <= count; ++breaks) {
        if (start == 0 || (start = lines.rfind('\n', start - 1)) == std::string::npos)
            return lines;
    }
    return lines.substr(start + 1);
}

} // namespace

void BrowserAnalyticsSink::Append(const Engine::AnalyticsEvent& event) {
    const std::string line = Engine::JsonLinesAnalyticsSink::FormatLine(event);
    ConsoleInfo(line.c_str());
    std::string kept = BrowserStorage::Read(StorageKey).value_or("") + line + "\n";
    kept = LastLines(kept, KeptLines);
    if (BrowserStorage::Write(StorageKey, kept) || failureReported_)
        return;
    failureReported_ = true;
    log_.Error("analytics: the browser did not store the event {}", event.name);
}

} // namespace Velmora::App
