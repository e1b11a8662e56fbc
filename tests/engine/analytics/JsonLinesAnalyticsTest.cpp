// The shipped backends: one JSON object a line in analytics.jsonl with keys in the order given and
// numbers of their own kind, a data directory that cannot hold the file failing the check, and a file
// that cannot be flushed.
#include "engine/analytics/AnalyticsServices.h"
#include "engine/analytics/AppAnalyticsClient.h"
#include "engine/analytics/AttributionClient.h"
#include "engine/analytics/JsonLinesAnalyticsSink.h"
#include "engine/core/Runtime.h"
#include "support/TemporaryFolder.h"

#include <fcntl.h>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace EngineTest {
namespace {

using ::testing::ElementsAre;

// Writes events through the file backend into a temporary folder and compares the resulting text
// line by line. The analytics and attribution clients share one file, each line naming its
// service; analytics events wait for collection to be enabled, while attribution events go out
// without it. The later tests put something awkward where the file should be: a line cut short, a
// plain file in place of the directory, or a named pipe. There the captured log matters as much as
// the file, since each kind of failure has to be reported exactly once.
std::vector<std::string> ReadLines(const std::filesystem::path& path) {
    std::ifstream file(path);
    std::vector<std::string> lines;
    // Line ends are removed, so a blank line would appear as an empty string, a last line without
    // a newline still counts, and a file that cannot be opened gives an empty list.
    for (std::string line; std::getline(file, line);)
        lines.push_back(line);
    return lines;
}

class AnalyticsJsonLinesTest : public ::testing::Test {
protected:
    AnalyticsJsonLinesTest() { runtime.log().AddSink(capture); }

    Engine::Runtime runtime;
    std::shared_ptr<Engine::CaptureSink> capture = std::make_shared<Engine::CaptureSink>();
    TestSupport::TemporaryFolder directory;
};

TEST_F(AnalyticsJsonLinesTest, TypedEventsAreOneObjectALineWithKeysInTheirOrder) {
    const std::filesystem::path dataDirectory = directory.path() / "data";
    // The "data" folder does not exist yet; installing the backend, or writing through it, has to
    // create it.
    Engine::InstallJsonLinesAnalytics(runtime, dataDirectory);
    Engine::AppAnalyticsClient& analytics = Engine::AppAnalyticsClient::Of(runtime);
    analytics.SetAnalyticsCollectionEnabled(true);

    // Each value tests one number format: 1200 stays whole, 2.0 keeps its ".0", and
    // 9007199254740993 is 2^53 + 1, which a double cannot hold, so a detour through double would
    // print a final 2. The keys are deliberately not in alphabetical order, so a sorting JSON
    // object would fail.
    analytics.LogEvent(Engine::AppAnalyticsClient::LevelEndEvent, {{"level_name", "Dunes \"2\""},
                                                                   {"score", 1200},
                                                                   {"time", 42.5},
                                                                   {"ratio", 2.0},
                                                                   {"id", std::int64_t{9007199254740993}}});
    analytics.LogEvent(Engine::AppAnalyticsClient::LevelStartEvent,
                       Engine::AppAnalyticsClient::LevelNameParameter, "Caves");
    // Attribution parameters are text, so "1" keeps its quotes in the file, unlike the score
    // above.
    Engine::AttributionClient::Of(runtime).TrackEvent("tutorial_done", {{"zone", "b"}, {"attempt", "1"}});
    // The byte 0xff is not valid UTF-8. It is written as the replacement character U+FFFD, bytes
    // EF BF BD, so the event is kept and the line stays valid JSON.
    Engine::AttributionClient::Of(runtime).TrackEvent("bad_text", {{"text", "\xff"}});

    EXPECT_THAT(
        ReadLines(dataDirectory / "analytics.jsonl"),
        ElementsAre(
            R"({"service":"analytics","event":"level_end","params":{"level_name":"Dunes \"2\"","score":1200,)"
            R"("time":42.5,"ratio":2.0,"id":9007199254740993}})",
            R"({"service":"analytics","event":"level_start","params":{"level_name":"Caves"}})",
            R"({"service":"attribution","event":"tutorial_done","params":{"zone":"b","attempt":"1"}})",
            "{\"service\":\"attribution\",\"event\":\"bad_text\",\"params\":{\"text\":\"\xEF\xBF\xBD\"}}"));
    EXPECT_TRUE(capture->Entries().empty());
}

TEST_F(AnalyticsJsonLinesTest, AfterALineTornByACrashTheNextEventStartsOnALineOfItsOwn) {
    const std::filesystem::path dataDirectory = directory.path() / "data";
    std::filesystem::create_directories(dataDirectory);
    // The temporary stream closes at the end of this statement, so the half line, with no newline
    // after it, is on disk before the backend opens the file.
    std::ofstream(dataDirectory / "analytics.jsonl") << R"({"service":"analytics","event":"level_start","pa)";
    Engine::InstallJsonLinesAnalytics(runtime, dataDirectory);
    Engine::AttributionClient::Of(runtime).TrackEvent("one", {});
    Engine::AttributionClient::Of(runtime).TrackEvent("two", {});

    // The torn line is left as it was and only closed with a newline. Without that, "one" would be
    // glued to it and lost to a reader too; the second event shows that no blank line is added
    // between whole ones.
    EXPECT_THAT(ReadLines(dataDirectory / "analytics.jsonl"),
                ElementsAre(R"({"service":"analytics","event":"level_start","pa)",
                            R"({"service":"attribution","event":"one","params":{}})",
                            R"({"service":"attribution","event":"two","params":{}})"));
}

TEST_F(AnalyticsJsonLinesTest, DataDirectoryThatCannotHoldTheFileFailsTheCheckAndDropsEvents) {
    // A regular file used as the data directory: opening "file/analytics.jsonl" below it fails
    // with "Not a directory", whatever the user's permissions.
    const std::filesystem::path notADirectory = directory.path() / "file";
    std::ofstream(notADirectory) << "x";
    Engine::InstallJsonLinesAnalytics(runtime, notADirectory);
    Engine::AppAnalyticsClient& analytics = Engine::AppAnalyticsClient::Of(runtime);
    std::optional<Engine::DependencyStatus> status;

    analytics.LogEvent("held", "key", "value");
    analytics.CheckAndFixDependenciesAsync([&](Engine::DependencyStatus result) { status = result; });
    runtime.Frame(1.0f / 60.0f);
    // Enabling after the failed check must not revive anything: "held" is already dropped, and
    // "later" is dropped on arrival.
    analytics.SetAnalyticsCollectionEnabled(true);
    analytics.LogEvent("later", "key", "value");
    // Sent twice so that the count below proves the sink reports its unusable file once, not once
    // for each event.
    Engine::AttributionClient::Of(runtime).TrackEvent("install", {});
    Engine::AttributionClient::Of(runtime).TrackEvent("install", {});

    // `status` starts empty, so this also fails if the continuation was never called.
    EXPECT_EQ(status, Engine::DependencyStatus::Unwritable);
    EXPECT_TRUE(
        capture->Contains(Engine::LogLevel::Error,
                          "Analytics unavailable (Unwritable): 1 held events dropped, and later events will "
                          "be dropped too"));
    const std::string path = (notADirectory / "analytics.jsonl").string();
    EXPECT_EQ(capture->Count(Engine::LogLevel::Error,
                             "Analytics events cannot be kept in \"" + path +
                                 "\" (opening it failed: Not a directory); they are dropped"),
              1);
}

// A pipe takes the lines but cannot be flushed to a disk, so every flush of it fails.
TEST_F(AnalyticsJsonLinesTest, AFlushThatFailsIsReportedOnceAndTheLinesStillGoOut) {
    const std::filesystem::path dataDirectory = directory.path() / "data";
    std::filesystem::create_directories(dataDirectory);
    const std::filesystem::path pipePath = dataDirectory / "analytics.jsonl";
    // Takes the place of the log file, so the sink opens the pipe under the name it would use
    // anyway.
    ASSERT_EQ(::mkfifo(pipePath.c_str(), 0644), 0);
    // Opened before the sink, because opening a pipe for writing needs a reader: without one the
    // open would block or fail. O_NONBLOCK lets this side open at once although there is no writer
    // yet.
    const int reader = ::open(pipePath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    {
        // The inner block destroys the sink before anything is read, so its work is finished by
        // then. The lines stay in the pipe because `reader` is still open.
        Engine::JsonLinesAnalyticsSink sink(dataDirectory, runtime.log());
        for (const char* name : {"one", "two", "three"})
            sink.Append({"attribution", name, {}});
    }

    std::string lines(4096, '\0');
    // One read is enough: each line is at most 54 bytes with its newline, far below the 4096 asked
    // for.
    const ssize_t read = ::read(reader, lines.data(), lines.size());
    ::close(reader);
    // Guards the resize below, where a result of -1 would turn into an enormous size.
    ASSERT_GT(read, 0);
    lines.resize(static_cast<std::size_t>(read));
    EXPECT_EQ(lines, R"({"service":"attribution","event":"one","params":{}})"
                     "\n"
                     R"({"service":"attribution","event":"two","params":{}})"
                     "\n"
                     R"({"service":"attribution","event":"three","params":{}})"
                     "\n");
    // "Invalid argument" is the system's text for EINVAL, the error for flushing a pipe. Three
    // events were appended, yet the message must appear once.
    EXPECT_EQ(capture->Count(Engine::LogLevel::Error, "Analytics events in \"" + pipePath.string() +
                                                          "\" may not reach the disk (flushing it failed: "
                                                          "Invalid argument)"),
              1);
}

} // namespace
} // namespace EngineTest
