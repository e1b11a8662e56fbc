// The attribution service's level events, sent through the runtime's attribution client.
#include "game/Managers/Events/AttributionLevel.h"

#include "engine/analytics/AttributionClient.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Culture.h"

namespace Quenwick::Velmora::Managers::Events {

void AttributionLevel::SendStartEvent(const std::string& levelName) {
    Engine::AttributionClient::Of(Engine::Runtime::Current())
        .TrackEvent("level_start", {{"af_level", levelName}});
}

void AttributionLevel::SendLoseEvent(const std::string& levelName, LevelStatistics levelStatistics) {
    Engine::Runtime& runtime = Engine::Runtime::Current();
    // Progress is sent as it was measured, unclamped, so overshoot past the finish stays visible.
    const std::string progress = Engine::Culture::Of(runtime).FormatFixed(levelStatistics.progress, 2);
    Engine::AttributionClient::Of(runtime).TrackEvent(
        "level_end", {{"af_level", levelName},
                      {"af_success", IsLoss(levelStatistics) ? "Lost" : "Won"},
                      {"af_progress", progress}});
}

} // namespace Quenwick::Velmora::Managers::Events
