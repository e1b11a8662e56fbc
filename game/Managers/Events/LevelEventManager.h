// The fan-out of level events to every outside service, attribution first, app analytics second.
// The adapters hold no state and reach their clients through the live runtime, so one list serves
// the whole process.
#pragma once

#include "game/Managers/Events/LevelEventAdapter.h"
#include "game/Managers/LevelStatistics.h"

#include <array>
#include <memory>
#include <string>

namespace Quenwick::Velmora::Managers::Events {

class LevelEventManager {
public:
    LevelEventManager() = delete;

    // Built on first use: [0] attribution, [1] app analytics.
    static const std::array<std::unique_ptr<LevelEventAdapter>, 2>& EventManagerAdapters();

    // `levelName` is the level's 1-based number as decimal text. Main thread only.
    static void SendStartEvent(const std::string& levelName);
    // For a win and a loss alike; every adapter gets its own copy of the statistics.
    static void SendLoseEvent(const std::string& levelName, const LevelStatistics& levelStatistics);
};

} // namespace Quenwick::Velmora::Managers::Events
