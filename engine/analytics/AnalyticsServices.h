// Installs the analytics clients in a runtime: the shipped ones, which keep events in the data
// directory, or recording ones for tests. Nothing here needs a key or an account: the shipped
// backends only write a local file, whose place comes from the data directory setting.
#pragma once

#include "engine/analytics/AnalyticsSink.h"
#include "engine/analytics/DependencyStatus.h"
#include "engine/analytics/MemoryAnalyticsSink.h"

#include <filesystem>
#include <memory>

namespace Engine {

class Runtime;

// The dispatcher and both clients, writing to analytics.jsonl in `dataDirectory`; the dependency
// check finds out whether that file can be appended to.
void InstallJsonLinesAnalytics(Runtime& runtime, const std::filesystem::path& dataDirectory);
// The dispatcher and both clients, writing to `sink`, which a platform brings (the browser's
// storage); the dependency check answers `checkResult`.
void InstallSinkAnalytics(Runtime& runtime, std::shared_ptr<AnalyticsSink> sink,
                          DependencyStatus checkResult = DependencyStatus::Available);
// The dispatcher and both clients, recording into the returned sink; the dependency check answers
// `checkResult`.
std::shared_ptr<MemoryAnalyticsSink>
InstallRecordingAnalytics(Runtime& runtime, DependencyStatus checkResult = DependencyStatus::Available);

} // namespace Engine
