// JsonLinesAnalyticsSink: appends each event as one JSON object on its own line to a file,
//   {"service":"analytics","event":"level_end","params":{"level_name":"Dunes","score":1200}}
// with the parameters in their given order, texts as strings, integers as integers and doubles as
// numbers. Each line goes to the file in one write before Append returns, so an event that was
// appended survives a crash of the game; a worker thread then flushes it to the disk, which the frame
// that appended it never waits for. A line that a crash tore in the middle of its write is left as it
// is, and the next event starts on a line of its own.
#pragma once

#include "engine/analytics/AnalyticsSink.h"
#include "engine/analytics/BackgroundFileSync.h"
#include "engine/analytics/DependencyStatus.h"

#include <filesystem>
#include <string>

namespace Engine {

class Log;

class JsonLinesAnalyticsSink : public AnalyticsSink {
public:
    static constexpr const char* FileName = "analytics.jsonl";

    // The file is `dataDirectory`/analytics.jsonl, created with its directory at the first event.
    // `log` must outlive the sink; it gets one error the first time the file cannot be written, and
    // one the first time it cannot be flushed.
    JsonLinesAnalyticsSink(const std::filesystem::path& dataDirectory, Log& log);
    ~JsonLinesAnalyticsSink() override;
    JsonLinesAnalyticsSink(const JsonLinesAnalyticsSink&) = delete;
    JsonLinesAnalyticsSink& operator=(const JsonLinesAnalyticsSink&) = delete;

    void Append(const AnalyticsEvent& event) override;

    const std::filesystem::path& path() const { return path_; }

    // Whether the file at `path` can be created and appended to, without writing to it. Safe to call
    // from any thread.
    static DependencyStatus Probe(const std::filesystem::path& path);
    // One event as its line, without the line break.
    static std::string FormatLine(const AnalyticsEvent& event);

private:
    bool Open();
    // Whether the file's last byte is not a line break, as after a torn write.
    static bool EndsInsideALine(const std::filesystem::path& path);
    bool WriteLine(const std::string& line);
    void ReportFlushFailure();
    void ReportFailure(const char* step, int error);

    std::filesystem::path path_;
    Log& log_;
    int file_ = -1;
    bool startOnNewLine_ = false;
    bool failureReported_ = false;
    bool flushFailureReported_ = false;
    BackgroundFileSync flushes_;
};

} // namespace Engine
