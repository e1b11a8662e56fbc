// AppAnalyticsClient: the app-analytics service's client. Before it records anything the game asks it
// to check (and where it can, fix) what it depends on, which takes a while, so the answer arrives in
// a continuation on the main thread in the next frame. Events logged before the game enables
// collection are held until it does. Game code reaches the installed client through the runtime.
#pragma once

#include "engine/analytics/AnalyticsEvent.h"
#include "engine/analytics/DependencyStatus.h"

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace Engine {

class Runtime;

class AppAnalyticsClient {
public:
    using Parameter = AnalyticsParameter;
    using Continuation = std::function<void(DependencyStatus)>;

    // The client's own names for the events and parameter that the engine predefines.
    static constexpr std::string_view LevelStartEvent = "level_start";
    static constexpr std::string_view LevelEndEvent = "level_end";
    static constexpr std::string_view LevelNameParameter = "level_name";

    // Makes `client` the runtime's app-analytics client, replacing one installed before.
    static AppAnalyticsClient& Install(Runtime& runtime, std::unique_ptr<AppAnalyticsClient> client);
    // The installed client; asserts that there is one.
    static AppAnalyticsClient& Of(Runtime& runtime);

    virtual ~AppAnalyticsClient() = default;

    // Every function is for the main thread only.

    // Checks in the background whether events can be recorded; `continuation` gets the status on the
    // main thread in the next frame, never inside this call. After a status other than Available,
    // held and later events are dropped (the log says so) until a check succeeds.
    virtual void CheckAndFixDependenciesAsync(Continuation continuation) = 0;
    // Enabling writes the held events and every later one; disabling drops held and later events.
    virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
    virtual void LogEvent(std::string_view name, std::string_view parameterName, std::string_view text) = 0;
    // Parameters are kept in the order given.
    virtual void LogEvent(std::string_view name, std::vector<Parameter> parameters) = 0;
};

} // namespace Engine
