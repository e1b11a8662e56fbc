// The obstacle is used up before its layer test, so whatever reaches it first (the chaser, an
// opponent, the runner) spends it.
#include "game/Obstacles/Obstacle.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/Core/LayerManager.h"
#include "game/Managers/LevelManager.h"
#include "game/Player/PlayerController.h"

namespace Quenwick::Velmora::Obstacles {

void Obstacle::Describe(Engine::TypeBuilder<Obstacle>& type) {
    type.Name("Obstacle").Field("playerMoveToSideAmount", &Obstacle::playerMoveToSideAmount);
}

void Obstacle::OnTriggerEnter(Engine::Collider& other) {
    if (isPlayerEntered)
        return;
    isPlayerEntered = true;
    if (other.gameObject().CompareLayer(LayerManager::PlayerLayer))
        HitToPlayer();
}

void Obstacle::HitToPlayer() {
    Player::PlayerController& runner = *Managers::LevelManager::Instance()->Player();
    runner.HitToBody(transform());
    runner.MovePlayerToSide(transform(), playerMoveToSideAmount);
}

} // namespace Quenwick::Velmora::Obstacles
