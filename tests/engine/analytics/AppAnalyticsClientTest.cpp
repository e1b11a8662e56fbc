// The app-analytics client: events held until collection is enabled, dropped while it is disabled or
// after a failed check, and the check's continuation on the thread that runs frames, in the next
// frame, after work done on another thread.
#include "engine/analytics/AppAnalyticsClient.h"

#include "engine/analytics/AnalyticsServices.h"
#include "engine/analytics/LocalAppAnalyticsClient.h"
#include "engine/core/Runtime.h"

#include <chrono>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <thread>

namespace EngineTest {
namespace {

using Engine::DependencyStatus;
using ::testing::ElementsAre;

// Runs analytics clients over an in-memory sink and checks which events reach it, in what order,
// and when a dependency check reports back. Events logged before collection is enabled or disabled
// wait in the client; enabling sends them on, while disabling or a failed check discards them. A
// check's result is delivered only by running a frame, so tests call Frame between asking for a
// check and looking at its effects. The fixture's runtime and log capture are shared by every
// client a test installs.
std::vector<std::string> EventNames(const Engine::MemoryAnalyticsSink& sink) {
    std::vector<std::string> names;
    for (const Engine::AnalyticsEvent& event : sink.events())
        names.push_back(event.name);
    return names;
}

class AnalyticsClientTest : public ::testing::Test {
protected:
    AnalyticsClientTest() { runtime.log().AddSink(capture); }

    // Can be called again within a test: it installs a new client and sink, so both pointers are
    // fetched anew and `analytics` no longer refers to the replaced client.
    void Install(DependencyStatus checkResult) {
        sink = Engine::InstallRecordingAnalytics(runtime, checkResult);
        analytics = &Engine::AppAnalyticsClient::Of(runtime);
    }
    void Frame() { runtime.Frame(1.0f / 60.0f); }

    Engine::Runtime runtime;
    std::shared_ptr<Engine::CaptureSink> capture = std::make_shared<Engine::CaptureSink>();
    std::shared_ptr<Engine::MemoryAnalyticsSink> sink;
    // Null until Install is called; a test that builds its own client leaves it so.
    Engine::AppAnalyticsClient* analytics = nullptr;
};

TEST_F(AnalyticsClientTest, EventsAreHeldUntilCollectionIsEnabled) {
    Install(DependencyStatus::Available);
    analytics->LogEvent("first", "k", "1");
    analytics->LogEvent("second", {{"n", 2}});
    // A check that passes does not release the held events by itself, even once its frame has run;
    // the empty continuation is allowed.
    analytics->CheckAndFixDependenciesAsync({});
    Frame();
    EXPECT_TRUE(sink->events().empty());

    analytics->SetAnalyticsCollectionEnabled(true);
    analytics->LogEvent("third", {});

    EXPECT_THAT(EventNames(*sink), ElementsAre("first", "second", "third"));
    EXPECT_EQ(sink->events()[1], (Engine::AnalyticsEvent{"analytics", "second", {{"n", 2}}}));
}

TEST_F(AnalyticsClientTest, DisablingCollectionDropsHeldAndLaterEvents) {
    Install(DependencyStatus::Available);
    analytics->LogEvent("held", {});
    // An explicit "off" differs from the initial state, where nothing has been decided: it
    // discards "held" rather than keeping it, so enabling later brings back neither earlier event.
    analytics->SetAnalyticsCollectionEnabled(false);
    analytics->LogEvent("while off", {});
    analytics->SetAnalyticsCollectionEnabled(true);
    analytics->LogEvent("on again", {});
    EXPECT_THAT(EventNames(*sink), ElementsAre("on again"));
}

TEST_F(AnalyticsClientTest, FailedCheckDropsHeldAndLaterEventsAndSaysSo) {
    Install(DependencyStatus::PermissionDenied);
    std::vector<DependencyStatus> statuses;
    analytics->LogEvent("held", {});
    analytics->LogEvent("held too", {});
    analytics->CheckAndFixDependenciesAsync([&](DependencyStatus status) {
        statuses.push_back(status);
        // The failure is already in force when the continuation runs, so enabling here sends
        // nothing, and "after" is not counted among the 2 held events in the message.
        analytics->SetAnalyticsCollectionEnabled(true);
        analytics->LogEvent("after", {});
    });
    Frame();

    EXPECT_THAT(statuses, ElementsAre(DependencyStatus::PermissionDenied));
    EXPECT_TRUE(sink->events().empty());
    EXPECT_EQ(capture->Count(Engine::LogLevel::Error,
                             "Analytics unavailable (PermissionDenied): 2 held events "
                             "dropped, and later events will be dropped too"),
              1);
}

TEST_F(AnalyticsClientTest, CheckRunsOnAWorkerAndItsContinuationOnTheFrameThreadInTheNextFrame) {
    Engine::AnalyticsDispatcher& dispatcher = Engine::AnalyticsDispatcher::Install(runtime);
    auto recorded = std::make_shared<Engine::MemoryAnalyticsSink>();
    // Written by the check on its worker and read only after both continuations have run.
    std::thread::id checkThread;
    Engine::LocalAppAnalyticsClient client(dispatcher, runtime.log(), recorded, [&checkThread] {
        checkThread = std::this_thread::get_id();
        // Slower than a frame: the continuation must still come in the next frame, not a later one.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        return DependencyStatus::Available;
    });
    struct Call {
        std::thread::id thread;
        int frame;
    };
    std::vector<Call> calls;
    const auto record = [&](DependencyStatus) {
        calls.push_back({std::this_thread::get_id(), runtime.time().frameCount()});
    };

    // The second check is asked for from inside the first one's continuation, in frame 1. Its
    // result must wait for frame 2 instead of being delivered in the same frame.
    client.CheckAndFixDependenciesAsync([&](DependencyStatus status) {
        record(status);
        client.CheckAndFixDependenciesAsync(record);
    });
    EXPECT_TRUE(calls.empty()) << "never inside the call";
    Frame();
    Frame();
    // One frame more than needed, so that a continuation called twice would show up as a third
    // entry.
    Frame();

    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].thread, std::this_thread::get_id());
    EXPECT_EQ(calls[0].frame, 1);
    EXPECT_EQ(calls[1].thread, std::this_thread::get_id());
    EXPECT_EQ(calls[1].frame, 2);
    EXPECT_NE(checkThread, std::this_thread::get_id());
}

TEST_F(AnalyticsClientTest, ReplacedClientStillGetsItsContinuationCalledSafely) {
    Install(DependencyStatus::Unwritable);
    bool called = false;
    analytics->CheckAndFixDependenciesAsync([&](DependencyStatus) { called = true; });
    // Replaces the client while its check is still undelivered. The continuation must run all the
    // same, but the old client's Unwritable result must not be logged as an error, as it would be
    // for a client still in place.
    Install(DependencyStatus::Available);
    Frame();
    EXPECT_TRUE(called);
    EXPECT_FALSE(capture->Contains(Engine::LogLevel::Error, "Analytics unavailable"));
}

} // namespace
} // namespace EngineTest
