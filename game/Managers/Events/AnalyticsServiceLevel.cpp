// The app-analytics service's level events, under the client's predefined level event names.
#include "game/Managers/Events/AnalyticsServiceLevel.h"

#include "engine/analytics/AppAnalyticsClient.h"
#include "engine/core/Runtime.h"

namespace Quenwick::Velmora::Managers::Events {

using Client = Engine::AppAnalyticsClient;

// A level start needs only one parameter, so the name is passed directly and not as the parameter
// list the level end uses.
void AnalyticsServiceLevel::SendStartEvent(const std::string& levelName) {
    Client::Of(Engine::Runtime::Current())
        .LogEvent(Client::LevelStartEvent, Client::LevelNameParameter, levelName);
}

// Despite its name this reports wins too. The outcome comes only from the rank: -1 gives "lose"
// with player_rank -1, while rank 2 gives "win" with player_rank 2. The casts fix each value's
// type, so times and progress go out as doubles and counts as 64-bit integers.
void AnalyticsServiceLevel::SendLoseEvent(const std::string& levelName, LevelStatistics levelStatistics) {
    Client::Of(Engine::Runtime::Current())
        .LogEvent(Client::LevelEndEvent,
                  {{std::string(Client::LevelNameParameter), levelName},
                   {"state", IsLoss(levelStatistics) ? "lose" : "win"},
                   {"play_time", static_cast<double>(levelStatistics.playTime)},
                   {"positive_actions", static_cast<std::int64_t>(levelStatistics.positiveActionsCount)},
                   {"negative_actions", static_cast<std::int64_t>(levelStatistics.negativeActionsCount)},
                   {"player_rank", static_cast<std::int64_t>(levelStatistics.playerRank)},
                   {"progress", static_cast<double>(levelStatistics.progress)}});
}

} // namespace Quenwick::Velmora::Managers::Events
