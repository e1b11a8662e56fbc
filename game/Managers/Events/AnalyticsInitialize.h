// Starts the app-analytics service at boot: its dependency check runs in the background, and data
// collection is switched on only once the check has found everything it needs.
#pragma once

namespace Engine {
class Runtime;
}

namespace Quenwick::Velmora {

class AnalyticsInitialize {
public:
    AnalyticsInitialize() = delete;

    // Once per application start, from the boot scene. Returns at once; the outcome is logged in the
    // next frame, on the main thread.
    static void Initialize();
    // Set once collection has been enabled; never reset.
    static bool IsAnalyticsInitialized() { return isAnalyticsInitialized; }

private:
    static void InitializeAnalytics(Engine::Runtime& runtime);

    static inline thread_local bool isAnalyticsInitialized = false;
};

} // namespace Quenwick::Velmora
