// The per-level event hub: the runner, the chaser, the level manager and the runner's effects tell
// each other about the level's turning points through it instead of holding references to each
// other. Each level's manager makes a fresh hub, so the previous level's subscribers are dropped with
// the hub they subscribed to; nobody unsubscribes.
#pragma once

#include "engine/core/Event.h"

namespace Quenwick::Velmora::Managers {

class GameEvents {
public:
    // Subscribe with `+=`; every event may be raised from inside one of its own callbacks, and a
    // callback that subscribes or unsubscribes during a raise only affects later raises.
    Engine::Event<> OnPreLevelFinished;
    Engine::Event<> OnPlayerUnbalanced;
    Engine::Event<> OnPlayerLose;
    Engine::Event<> OnPlayerBoosted;
    Engine::Event<> OnPostLevelStart;

    // `levelIndex` is -1 when the level does not know its place in the level list.
    void LevelInitialized(int levelIndex);
    void PreLevelFinished();
    void PlayerUnbalanced();
    void PlayerLose();
    void PlayerBoosted();
    void PostLevelStarted();

private:
    // Kept private so that no one can depend on the level's index arriving through the hub.
    Engine::Event<int> OnLevelInitialized;
};

} // namespace Quenwick::Velmora::Managers
