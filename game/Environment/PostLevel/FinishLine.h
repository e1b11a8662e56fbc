// FinishLine: the finish gate at the end of every track. Its position is where the runner's and the
// chaser's finish moves aim, and the level manager starts each racer's post-level show on it. For
// now the shows are only recorded, in the order they were asked for; the gate, the ranking and the
// show itself come with the finish line's own work.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <vector>

namespace Quenwick::Velmor::Environment::PostLevel {

class FinishLine : public Engine::Component {
public:
    struct ShowRequest {
        Engine::Ref<Engine::GameObject> target;
        int targetStage = 0;
        // The first arrival's show (with the slaps) rather than a later arrival's.
        bool timeLine = false;
    };

    // The first arrival's show for `target`, the racer's own scene object, on stage `targetStage`.
    void PlayPostLevelTimeLine(Engine::GameObject& target, int targetStage);
    // A later arrival's show for `target` on stage `targetStage` (3 - the racer's 0-based rank).
    void PlayPostLevelAnimation(Engine::GameObject& target, int targetStage);

    const std::vector<ShowRequest>& ShowRequests() const { return showRequests; }

    static void Describe(Engine::TypeBuilder<FinishLine>& type);

private:
    std::vector<ShowRequest> showRequests;
};

} // namespace Quenwick::Velmor::Environment::PostLevel
