// Level events for the app-analytics service, which takes typed parameters: the level end carries
// the whole statistics record.
#pragma once

#include "game/Managers/Events/LevelEventAdapter.h"

namespace Quenwick::Velmora::Managers::Events {

class AnalyticsServiceLevel final : public LevelEventAdapter {
public:
    void SendStartEvent(const std::string& levelName) override;
    void SendLoseEvent(const std::string& levelName, LevelStatistics levelStatistics) override;
};

} // namespace Quenwick::Velmora::Managers::Events
