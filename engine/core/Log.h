// The engine's log: information, warning and error lines sent to every attached sink. Tests attach a
// CaptureSink and read what was written; the program attaches a console sink.
#pragma once

#include <fmt/format.h>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class LogLevel { Info, Warning, Error };

std::string_view LogLevelName(LogLevel level);

class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(LogLevel level, std::string_view text) = 0;
};

class Log {
public:
    // Sinks are shared so that a test can keep reading a capture after the engine is gone.
    void AddSink(std::shared_ptr<LogSink> sink);
    void RemoveSink(const std::shared_ptr<LogSink>& sink);

    void Write(LogLevel level, std::string_view text);
    void Info(std::string_view text) { Write(LogLevel::Info, text); }
    void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    void Error(std::string_view text) { Write(LogLevel::Error, text); }

    template <typename... Args>
    void Info(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Info, fmt::format(format, std::forward<Args>(args)...));
    }
    template <typename... Args>
    void Warning(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Warning, fmt::format(format, std::forward<Args>(args)...));
    }
    template <typename... Args>
    void Error(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Error, fmt::format(format, std::forward<Args>(args)...));
    }

private:
    std::vector<std::shared_ptr<LogSink>> sinks_;
};

// Writes "[warning] text" lines to standard error.
class ConsoleSink : public LogSink {
public:
    explicit ConsoleSink(LogLevel minimum = LogLevel::Info) : minimum_(minimum) {}
    void Write(LogLevel level, std::string_view text) override;

private:
    LogLevel minimum_;
};

// Keeps every line in memory, for tests.
class CaptureSink : public LogSink {
public:
    struct Entry {
        LogLevel level;
        std::string text;
    };

    void Write(LogLevel level, std::string_view text) override;
    const std::vector<Entry>& Entries() const { return entries_; }
    // Number of lines at `level` whose text equals `text`.
    int Count(LogLevel level, std::string_view text) const;
    // True when some line at `level` contains `fragment`.
    bool Contains(LogLevel level, std::string_view fragment) const;
    void Clear() { entries_.clear(); }

private:
    std::vector<Entry> entries_;
};

} // namespace Engine
