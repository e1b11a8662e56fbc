// Start-up of the app-analytics service: collection goes on only after a successful dependency
// check, and a failed one is reported by its status's name and leaves collection off.
#include "game/Managers/Events/AnalyticsInitialize.h"

#include "engine/analytics/AnalyticsServices.h"
#include "engine/core/Runtime.h"
#include "game/Managers/Events/LevelEventManager.h"

#include <gtest/gtest.h>
#include <memory>

namespace Quenwick::Velmora {
namespace {

using Engine::LogLevel;

// The services that recorded an event, in order.
std::vector<std::string> Services(const Engine::MemoryAnalyticsSink& sink) {
    // One entry per recorded event, repeats kept, so a single level start that reaches both
    // services yields two entries.
    std::vector<std::string> services;
    for (const auto& event : sink.events())
        services.push_back(event.service);
    return services;
}

TEST(AnalyticsInitializeTest, AFailedCheckLogsTheStatusAndLeavesCollectionOff) {
    Engine::Runtime runtime;
    // Shared with the runtime's log, so the test can still read the entries; added before
    // Initialize so that no message is missed.
    auto logged = std::make_shared<Engine::CaptureSink>();
    runtime.log().AddSink(logged);
    const auto recorded =
        Engine::InstallRecordingAnalytics(runtime, Engine::DependencyStatus::PermissionDenied);

    AnalyticsInitialize::Initialize();
    Managers::Events::LevelEventManager::SendStartEvent("1");
    // The check's answer arrives during a frame, so "1" is sent before it and "2" after it.
    runtime.Frame(1.0f / 60);
    Managers::Events::LevelEventManager::SendStartEvent("2");

    EXPECT_EQ(
        logged->Count(LogLevel::Error, "Could not resolve all app-analytics dependencies: PermissionDenied"),
        1);
    EXPECT_FALSE(logged->Contains(LogLevel::Info, "Enabling data collection."));
    // Attribution gets both starts whatever the check says. Had collection come on, the held "1"
    // would follow its attribution copy and "2" would add another pair: four entries, not two.
    EXPECT_EQ(Services(*recorded), (std::vector<std::string>{"attribution", "attribution"}));
}

TEST(AnalyticsInitializeTest, ASuccessfulCheckEnablesCollectionInTheNextFrame) {
    Engine::Runtime runtime;
    auto logged = std::make_shared<Engine::CaptureSink>();
    runtime.log().AddSink(logged);
    const auto recorded = Engine::InstallRecordingAnalytics(runtime);

    AnalyticsInitialize::Initialize();
    // Still empty here because Initialize only starts the check; the answer waits for the frame
    // below.
    EXPECT_TRUE(logged->Entries().empty());
    runtime.Frame(1.0f / 60);

    EXPECT_EQ(logged->Count(LogLevel::Info, "Enabling data collection."), 1);
    EXPECT_TRUE(AnalyticsInitialize::IsAnalyticsInitialized());
    Managers::Events::LevelEventManager::SendStartEvent("1");
    // One start sent with collection on gives two entries, attribution first; the comparison is
    // order-sensitive.
    EXPECT_EQ(Services(*recorded), (std::vector<std::string>{"attribution", "analytics"}));
}

} // namespace
} // namespace Quenwick::Velmora
