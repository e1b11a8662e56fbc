/*
 * Passes each log line on to the attached sinks in the order they were added, inside the caller's
 * Write. The console sink filters by level and prints, while the capture sink stores lines that
 * Count and Contains later search.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>

namespace Engine {

std::string_view LogLevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    return "?";
}

void Log::AddSink(std::shared_ptr<LogSink> sink) {
    sinks_.push_back(std::move(sink));
}

void Log::RemoveSink(const std::shared_ptr<LogSink>& sink) {
    // Erases every match, so a sink added twice goes entirely; one that was not attached changes
    // nothing.
    std::erase(sinks_, sink);
}

void Log::Write(LogLevel level, std::string_view text) {
    for (const auto& sink : sinks_)
        sink->Write(level, text);
}

void ConsoleSink::Write(LogLevel level, std::string_view text) {
    // Relies on LogLevel running from Info up to Error.
    if (level < minimum_)
        return;
    fmt::print(stderr, "[{}] {}\n", LogLevelName(level), text);
}

void CaptureSink::Write(LogLevel level, std::string_view text) {
    // The text is copied because the view may point at a formatted temporary that dies after the
    // call.
    entries_.push_back({level, std::string(text)});
}

int CaptureSink::Count(LogLevel level, std::string_view text) const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [&](const Entry& entry) {
        return entry.level == level && entry.text == text;
    }));
}

bool CaptureSink::Contains(LogLevel level, std::string_view fragment) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& entry) {
        return entry.level == level && entry.text.find(fragment) != std::string::npos;
    });
}

} // namespace Engine
