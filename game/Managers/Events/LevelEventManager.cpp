// The adapter list and the two fan-out operations.
#include "game/Managers/Events/LevelEventManager.h"

#include "game/Managers/Events/AnalyticsServiceLevel.h"
#include "game/Managers/Events/AttributionLevel.h"

namespace Quenwick::Velmora::Managers::Events {

const std::array<std::unique_ptr<LevelEventAdapter>, 2>& LevelEventManager::EventManagerAdapters() {
    // The static local is built by the first call and kept until the process ends. The order of
    // the entries is the order of sending.
    static const std::array<std::unique_ptr<LevelEventAdapter>, 2> adapters = {
        std::make_unique<AttributionLevel>(), std::make_unique<AnalyticsServiceLevel>()};
    return adapters;
}

void LevelEventManager::SendStartEvent(const std::string& levelName) {
    for (const auto& adapter : EventManagerAdapters())
        adapter->SendStartEvent(levelName);
}

void LevelEventManager::SendLoseEvent(const std::string& levelName, const LevelStatistics& levelStatistics) {
    // The adapter takes the statistics by value, so a change one of them makes to its copy reaches
    // neither the next adapter nor the caller.
    for (const auto& adapter : EventManagerAdapters())
        adapter->SendLoseEvent(levelName, levelStatistics);
}

} // namespace Quenwick::Velmora::Managers::Events
