// The hub's raise operations: each one raises its event on a snapshot of the subscriber list.
#include "game/Core/GameEvents.h"

namespace Quenwick::Velmora::Managers {

void GameEvents::LevelInitialized(int levelIndex) {
    OnLevelInitialized.Raise(levelIndex);
}

void GameEvents::PreLevelFinished() {
    OnPreLevelFinished.Raise();
}

void GameEvents::PlayerUnbalanced() {
    OnPlayerUnbalanced.Raise();
}

void GameEvents::PlayerLose() {
    OnPlayerLose.Raise();
}

void GameEvents::PlayerBoosted() {
    OnPlayerBoosted.Raise();
}

void GameEvents::PostLevelStarted() {
    OnPostLevelStart.Raise();
}

} // namespace Quenwick::Velmora::Managers
