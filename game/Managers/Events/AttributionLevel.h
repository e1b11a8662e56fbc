// Level events for the attribution service, which takes text values only: the outcome as a word and
// the progress as text in the device's number culture.
#pragma once

#include "game/Managers/Events/LevelEventAdapter.h"

namespace Quenwick::Velmora::Managers::Events {

class AttributionLevel final : public LevelEventAdapter {
public:
    void SendStartEvent(const std::string& levelName) override;
    void SendLoseEvent(const std::string& levelName, LevelStatistics levelStatistics) override;
};

} // namespace Quenwick::Velmora::Managers::Events
