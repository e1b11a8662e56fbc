// The registration function of the level manager and the level scene's rule, called once from the
// game's type registration.
#include "game/Managers/ManagerTypes.h"

#include "game/Managers/LevelManager.h"
#include "game/Managers/LevelSceneRule.h"

namespace Quenwick::Velmora::Managers {

void RegisterManagerTypes(Engine::TypeRegistry& types) {
    types.Register<LevelManager>();
    types.AddSceneRule(&LevelSceneRule::Check);
}

} // namespace Quenwick::Velmora::Managers
