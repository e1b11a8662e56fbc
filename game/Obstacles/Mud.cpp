// Mud trips the runner from behind; its inherited push distance is never used.
#include "game/Obstacles/Mud.h"

#include "game/Managers/LevelManager.h"
#include "game/Player/PlayerController.h"

namespace Quenwick::Velmora::Obstacles {

void Mud::Describe(Engine::TypeBuilder<Mud>& type) {
    type.Name("Mud").Field<float>("playerMoveToSideAmount", &Mud::playerMoveToSideAmount);
}

void Mud::HitToPlayer() {
    Managers::LevelManager::Instance()->Player()->HitToLeg(transform());
}

} // namespace Quenwick::Velmora::Obstacles
