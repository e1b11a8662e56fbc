// The registration function of side obstacles, mud and jump triggers, called once from the game's type
// registration.
#include "game/Obstacles/ObstacleTypes.h"

#include "game/Obstacles/JumpTrigger.h"
#include "game/Obstacles/Mud.h"
#include "game/Obstacles/Obstacle.h"

namespace Quenwick::Velmora::Obstacles {

void RegisterObstacleTypes(Engine::TypeRegistry& types) {
    types.Register<Obstacle>();
    types.Register<Mud>();
    types.Register<::JumpTrigger>();
}

} // namespace Quenwick::Velmora::Obstacles
