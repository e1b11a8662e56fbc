// One outside service's view of the level events: each adapter turns a level start or end into its
// service's event name and parameters, so the level manager sends each event once, whatever services
// there are.
#pragma once

#include "game/Managers/LevelStatistics.h"

#include <string>

namespace Quenwick::Velmora::Managers::Events {

class LevelEventAdapter {
public:
    virtual ~LevelEventAdapter() = default;

    // `levelName` is the level's 1-based number as decimal text. Main thread only.
    virtual void SendStartEvent(const std::string& levelName) = 0;
    // The one level-end event, for a win and a loss alike; the statistics are the adapter's own copy.
    virtual void SendLoseEvent(const std::string& levelName, LevelStatistics levelStatistics) = 0;

protected:
    LevelEventAdapter() = default;

    // A lost level is ranked -1; a won one from 1 up.
    static bool IsLoss(const LevelStatistics& levelStatistics) { return levelStatistics.playerRank == -1; }
};

} // namespace Quenwick::Velmora::Managers::Events
