// The dependency check and what follows from its status.
#include "game/Managers/Events/AnalyticsInitialize.h"

#include "engine/analytics/AppAnalyticsClient.h"
#include "engine/core/Runtime.h"

namespace Quenwick::Velmora {

void AnalyticsInitialize::Initialize() {
    Engine::Runtime& runtime = Engine::Runtime::Current();
    // The client drops its pending continuation with the runtime, so the capture cannot outlive it.
    Engine::AppAnalyticsClient::Of(runtime).CheckAndFixDependenciesAsync(
        [&runtime](Engine::DependencyStatus status) {
            if (status != Engine::DependencyStatus::Available) {
                runtime.log().Error("Could not resolve all app-analytics dependencies: {}",
                                    Engine::DependencyStatusName(status));
                return;
            }
            InitializeAnalytics(runtime);
        });
}

void AnalyticsInitialize::InitializeAnalytics(Engine::Runtime& runtime) {
    Engine::AppAnalyticsClient::Of(runtime).SetAnalyticsCollectionEnabled(true);
    runtime.log().Info("Enabling data collection.");
    isAnalyticsInitialized = true;
}

} // namespace Quenwick::Velmora
