// JsonLinesAnalyticsSink: formatting an event as a line, appending it, and having it flushed.
#include "engine/analytics/JsonLinesAnalyticsSink.h"

#include "engine/core/Log.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <nlohmann/json.hpp>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace Engine {
namespace {

constexpr int OpenFlags = O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC;
constexpr mode_t FileMode = 0644;

int OpenForAppend(const std::filesystem::path& path) {
    std::error_code ignored; // a directory that could not be made shows up as the open's error
    std::filesystem::create_directories(path.parent_path(), ignored);
    return ::open(path.c_str(), OpenFlags, FileMode);
}

} // namespace

JsonLinesAnalyticsSink::JsonLinesAnalyticsSink(const std::filesystem::path& dataDirectory, Log& log)
    : path_(dataDirectory / FileName), log_(log) {}

JsonLinesAnalyticsSink::~JsonLinesAnalyticsSink() {
    flushes_.Wait();
    ReportFlushFailure();
    if (file_ >= 0)
        ::close(file_);
}

void JsonLinesAnalyticsSink::Append(const AnalyticsEvent& event) {
    ReportFlushFailure();
    if (!Open())
        return;
    std::string line(startOnNewLine_ ? "\n" : "");
    line += FormatLine(event);
    line += '\n';
    if (!WriteLine(line))
        return;
    startOnNewLine_ = false;
    flushes_.Request(file_);
}

DependencyStatus JsonLinesAnalyticsSink::Probe(const std::filesystem::path& path) {
    const int file = OpenForAppend(path);
    if (file >= 0) {
        ::close(file);
        return DependencyStatus::Available;
    }
    const int error = errno;
    return error == EACCES || error == EPERM || error == EROFS ? DependencyStatus::PermissionDenied
                                                               : DependencyStatus::Unwritable;
}

std::string JsonLinesAnalyticsSink::FormatLine(const AnalyticsEvent& event) {
    using Json = nlohmann::ordered_json;
    Json parameters = Json::object();
    for (const AnalyticsParameter& parameter : event.parameters)
        std::visit([&](const auto& value) { parameters[parameter.name] = value; }, parameter.value);
    Json line;
    line["service"] = event.service;
    line["event"] = event.name;
    line["params"] = std::move(parameters);
    // Text that is not valid UTF-8 is written with replacement characters rather than lost.
    return line.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// A file that could not be opened is tried again at the next event, so a disk that comes back is
// used again.
bool JsonLinesAnalyticsSink::Open() {
    if (file_ >= 0)
        return true;
    file_ = OpenForAppend(path_);
    if (file_ < 0) {
        ReportFailure("opening it", errno);
        return false;
    }
    startOnNewLine_ = EndsInsideALine(path_);
    return true;
}

// A file that cannot be read is taken to end well: the worst is an event appended to a torn line.
bool JsonLinesAnalyticsSink::EndsInsideALine(const std::filesystem::path& path) {
    const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0)
        return false;
    struct stat status {};
    char last = '\n';
    const bool torn = ::fstat(file, &status) == 0 && status.st_size > 0 &&
                      ::pread(file, &last, 1, status.st_size - 1) == 1 && last != '\n';
    ::close(file);
    return torn;
}

bool JsonLinesAnalyticsSink::WriteLine(const std::string& line) {
    std::size_t written = 0;
    while (written < line.size()) {
        const ssize_t result = ::write(file_, line.data() + written, line.size() - written);
        if (result < 0 && errno == EINTR)
            continue;
        if (result < 0) {
            ReportFailure("writing to it", errno);
            return false;
        }
        written += static_cast<std::size_t>(result);
    }
    return true;
}

// The lines are in the file, so a crash of the game keeps them; only the machine's crash may not.
void JsonLinesAnalyticsSink::ReportFlushFailure() {
    const int error = flushes_.TakeError();
    if (error == 0 || flushFailureReported_)
        return;
    flushFailureReported_ = true;
    log_.Error("Analytics events in \"{}\" may not reach the disk (flushing it failed: {})", path_.string(),
               std::strerror(error));
}

void JsonLinesAnalyticsSink::ReportFailure(const char* step, int error) {
    if (failureReported_)
        return;
    failureReported_ = true;
    log_.Error("Analytics events cannot be kept in \"{}\" ({} failed: {}); they are dropped", path_.string(),
               step, std::strerror(error));
}

} // namespace Engine
